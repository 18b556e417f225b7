// Rounding exact decimals to significant figures: the examples worked through, exact powers
// of ten, halves, negative numbers and numbers a double cannot hold exactly.
#include <gtest/gtest.h>

#include "demos/SignificantDigits.h"

namespace wb {
namespace {

struct Case {
    const char* num;
    int figures;
    const char* rounded;
    const char* ceiling;
};

TEST(SignificantDigits, RoundsAndCeilsToSignificantFigures) {
    const Case cases[] = {
        {"1234.5", 2, "1200", "1300"},
        {"0.0456", 2, "0.046", "0.046"},
        {"100", 2, "100", "100"},  // an exact power of ten stays
        {"1000", 1, "1000", "1000"},
        {"0.001", 3, "0.001", "0.001"},
        {"125", 2, "130", "130"},   // a half goes away from zero
        {"0.15", 1, "0.2", "0.2"},  // exactly a half, unlike the double 0.15
        // Beyond a double's digits: its logarithm, taken in double precision, is 0 here.
        {"1.000000000000000000000000001", 2, "1", "1.01"},
        {"99.95", 3, "100", "100"},
        {"4.4", 1, "4", "5"},
        {"0", 3, "0", "0"},
        {"-1234.5", 2, "-1200", "-1200"},  // negative in, negative out
        {"-125", 2, "-130", "-120"},
        {"-0.0456", 2, "-0.046", "-0.045"},
        {"1234.5", 0, "0", "10000"},
        {"2.5e400", 1, "3e400", "3e400"},  // beyond a double's range
        {"98765", 7, "98765", "98765"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " to " + std::to_string(c.figures));
        const Decimal num(c.num);
        EXPECT_EQ(SignificantDigits::RoundToSignificantFigures(num, c.figures), Decimal(c.rounded));
        EXPECT_EQ(SignificantDigits::CeilingToSignificantFigures(num, c.figures),
                  Decimal(c.ceiling));
    }
}

TEST(SignificantDigits, HoldsTwentyEightDigitsExactly) {
    const Decimal big("1234567890123456789012345678");
    EXPECT_EQ(SignificantDigits::RoundToSignificantFigures(big, 28), big);
    EXPECT_EQ(SignificantDigits::RoundToSignificantFigures(big, 27),
              Decimal("1234567890123456789012345680"));
}

}  // namespace
}  // namespace wb
