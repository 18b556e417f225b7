/*
 * Finds the fewest digits that survive a round trip, and reads numbers back under strict bounds.
 * Each ShortestText settles nan and the infinities first, asks FewestDigits how many significant
 * digits the value needs, then lets Format choose the layout. The readers leave `out` untouched on
 * failure.
 */
#include "engine/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wb {
namespace {

// Whole-number form from 1e-5 up to this; outside it, exponent form.
constexpr int kLargestPlainExponent = 15;
constexpr int kSmallestPlainExponent = -5;

// The fewest significant digits (up to `maxDigits`) whose text reads back as `value`.
template <class T, class Read>
int FewestDigits(T value, int maxDigits, Read read) {
    char text[64];
    // %e prints one digit before the point, hence digits - 1. The last count is returned untried,
    // because 17 digits identify every double and 9 every float.
    for (int digits = 1; digits < maxDigits; ++digits) {
        std::snprintf(text, sizeof(text), "%.*e", digits - 1, static_cast<double>(value));
        if (read(text) == value) return digits;
    }
    return maxDigits;
}

std::string Format(double value, int digits) {
    char text[400];
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The decimal exponent after rounding to `digits` (9.99 at two digits is 1.0e+01).
    std::snprintf(text, sizeof(text), "%.*e", digits - 1, value);
    int exponent = std::atoi(std::strchr(text, 'e') + 1);
    if (exponent < kSmallestPlainExponent || exponent >= kLargestPlainExponent) {
        std::snprintf(text, sizeof(text), "%.*g", digits, value);
        return text;
    }
    // 1234567.89 needs 9 digits and has exponent 6, so 2 decimals; 1200 needs 2 with exponent 3,
    // giving -2, which is raised to 0.
    int decimals = digits - 1 - exponent;
    std::snprintf(text, sizeof(text), "%.*f", decimals > 0 ? decimals : 0, value);
    return text;
}

}  // namespace

std::string ShortestText(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    int digits = FewestDigits(value, 17, [](const char* t) { return std::strtod(t, nullptr); });
    return Format(value, digits);
}

std::string ShortestText(float value) {
    if (!std::isfinite(value)) return ShortestText(static_cast<double>(value));
    // Compared as a float: against a double, 0.99f would need far more than two digits.
    int digits = FewestDigits(value, 9, [](const char* t) { return std::strtof(t, nullptr); });
    return Format(static_cast<double>(value), digits);
}

bool ReadInt(const std::string& word, long lo, long hi, int& out) {
    if (word.empty() || word.size() > 20) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale value would
    // reject good input.
    errno = 0;
    long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    // The cast keeps the value only while lo..hi lies within int.
    out = static_cast<int>(v);
    return true;
}

bool ReadNumber(const std::string& word, double lo, double hi, double& out) {
    if (word.empty() || word.size() > 40) return false;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // Overflowing text comes back as infinity, so the finite test refuses it along with "inf" and
    // "nan".
    if (*end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace wb
