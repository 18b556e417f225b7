// Numbers as text: the shortest form that reads back as the same number, plain for the
// amounts people write and with an exponent only for the very large or small.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/core/NumberText.h"

namespace wb {
namespace {

TEST(NumberText, KeepsEveryDigitOfWhatWasGivenAndNoMore) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{1234567.89, "1234567.89"}, Case{1.99, "1.99"}, Case{4.5, "4.5"},
                          Case{3, "3"}, Case{0, "0"}, Case{-0.25, "-0.25"}, Case{0.1, "0.1"},
                          Case{1e6, "1000000"}, Case{99999999999999.99, "99999999999999.98"},
                          Case{1e15, "1e+15"}, Case{1e-7, "1e-07"}, Case{0.00012, "0.00012"},
                          Case{9.995, "9.995"}, Case{123456789012.34567, "123456789012.34567"}})
        EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
    EXPECT_EQ(ShortestText(0.99f), "0.99");  // not the 0.9900000095367432 it widens to
    EXPECT_EQ(ShortestText(16777216.0f), "16777216");
}

TEST(NumberText, EveryTextReadsBackAsItsNumber) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int i = 0; i < 20000; ++i) {
        double d = mantissa(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(std::strtod(ShortestText(d).c_str(), nullptr), d) << ShortestText(d);
        float f = static_cast<float>(d);
        ASSERT_EQ(std::strtof(ShortestText(f).c_str(), nullptr), f) << ShortestText(f);
    }
}

}  // namespace
}  // namespace wb
