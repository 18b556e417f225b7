// Rounding of exact decimals to a number of significant figures. `Decimal` is a decimal
// floating-point number of at least 28 significant digits (Boost.Multiprecision's
// cpp_dec_float): 1234.5 or 0.0456 are held exactly, unlike in binary floating point, so
// halves round as written.
//
//   SignificantDigits::RoundToSignificantFigures(Decimal("1234.5"), 2)    -> 1200
//   SignificantDigits::CeilingToSignificantFigures(Decimal("1234.5"), 2)  -> 1300
//
// A negative number gives a negative result (-1234.5 to 2 figures is -1200; its ceiling,
// towards plus infinity, -1200 as well).
#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>

namespace wb {

using Decimal = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<28>,
                                              boost::multiprecision::et_off>;

class SignificantDigits {
public:
    // `num` rounded to `n` significant figures, halves away from zero.
    static Decimal RoundToSignificantFigures(const Decimal& num, int n);
    // `num` rounded up (towards plus infinity) to `n` significant figures.
    static Decimal CeilingToSignificantFigures(const Decimal& num, int n);
};

}  // namespace wb
