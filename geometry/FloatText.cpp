#include "geometry/FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace MathGeoLib {
namespace {

// Digits (no sign, no point) and decimal exponent of |value| rounded to `precision` digits.
// Reads printf's %e output, whatever the locale's decimal mark.
void Digits(float value, int precision, std::string& digits, int& exponent) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1,
                  std::fabs(static_cast<double>(value)));
    digits.clear();
    const char* p = buffer;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    }
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

bool ReadsBack(float value, const std::string& digits, int exponent) {
    // "DDDDe-N" needs no decimal mark, so strtof reads it the same in any locale.
    const std::string text =
        digits + "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr) == std::fabs(value);
}

// Shortest digits that read back as value, trailing zeros removed.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    for (int precision = 1; precision <= 9; ++precision) {
        Digits(value, precision, digits, exponent);
        if (ReadsBack(value, digits, exponent)) break;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + power;
}

std::string Fixed(const std::string& digits, int pointAt) {
    if (pointAt <= 0) return "0." + std::string(-pointAt, '0') + digits;
    if (pointAt >= static_cast<int>(digits.size()))
        return digits + std::string(pointAt - digits.size(), '0');
    return digits.substr(0, pointAt) + "." + digits.substr(pointAt);
}

}  // namespace

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0f) return sign + "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(value, digits, exponent);
    // Digits d1 d2 ... with the decimal point after position exponent + 1.
    const int pointAt = exponent + 1;
    const int count = static_cast<int>(digits.size());
    const bool scientific = pointAt > std::max(count, 7) || pointAt < -3;
    return sign + (scientific ? Scientific(digits, exponent) : Fixed(digits, pointAt));
}

}  // namespace MathGeoLib
