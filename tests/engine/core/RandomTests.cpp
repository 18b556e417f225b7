// Random ranges: floats include both ends, integers exclude the top.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace wb {
namespace {

TEST(Random, IntegerRangeExcludesTheTop) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(0, 4));
    // Comparing whole sets catches a value never drawn as well as one out of range.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random::InitState(7);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-2.0f, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, -2.0f);
    EXPECT_LE(hi, 3.0f);
    // About 40 of the 20000 draws should fall in the lowest 0.01 of a range 5 wide, so a miss
    // means the ends are not reached.
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 2.99f);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(99);
    float a = Random::Value();
    int b = Random::Range(0, 1000);
    Random::InitState(99);
    EXPECT_EQ(a, Random::Value());
    EXPECT_EQ(b, Random::Range(0, 1000));
}

}  // namespace
}  // namespace wb
