#include "demos/SignificantDigits.h"

#include <cmath>
#include <string>

namespace wb {
namespace {

// 10^e, exactly.
Decimal PowerOfTen(long e) {
    return Decimal("1e" + std::to_string(e));
}

// The smallest integer not below log10(|num|), worked out in double precision (in the
// decimal's own precision for magnitudes a double cannot hold).
long Magnitude(const Decimal& num) {
    double l = std::log10(std::abs(num.convert_to<double>()));
    if (!std::isfinite(l))
        l = boost::multiprecision::log10(boost::multiprecision::abs(num)).convert_to<double>();
    return static_cast<long>(std::ceil(l));
}

// num scaled so that its n significant figures are whole, `toWhole` applied, and scaled
// back (multiplying by exact powers of ten on both sides, so nothing but `toWhole` rounds).
template <class ToWhole>
Decimal ToFigures(const Decimal& num, int n, ToWhole toWhole) {
    if (num == 0) return Decimal(0);
    const long shift = long(n) - Magnitude(num);
    const Decimal r = boost::multiprecision::round(toWhole(num * PowerOfTen(shift)));
    return r * PowerOfTen(-shift);
}

}  // namespace

Decimal SignificantDigits::RoundToSignificantFigures(const Decimal& num, int n) {
    return ToFigures(num, n, [](const Decimal& x) { return x; });
}

Decimal SignificantDigits::CeilingToSignificantFigures(const Decimal& num, int n) {
    return ToFigures(num, n, [](const Decimal& x) { return boost::multiprecision::ceil(x); });
}

}  // namespace wb
