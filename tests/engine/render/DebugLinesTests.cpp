// How long debug lines live: a duration of game time, at least the frame they were drawn
// in, and a line drawn every frame does not pile up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/DebugLines.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

class DebugLinesTest : public ::testing::Test {
protected:
    static size_t Alive() { return DebugLines::Alive().size(); }
    test::SceneHarness h{0.1};  // frames of 0.1 s
};

TEST_F(DebugLinesTest, ALineLastsItsDurationOfGameTime) {
    h.RunFrame();
    DebugLines::DrawLine({0, 0, 0}, {1, 0, 0}, Color(0, 1, 0), 0.25f);
    EXPECT_EQ(Alive(), 1u);
    h.RunFrames(2);  // 0.2 s later
    EXPECT_EQ(Alive(), 1u);
    h.RunFrame();  // 0.3 s later
    EXPECT_EQ(Alive(), 0u);
}

// Zero, negative and NaN durations all mean the frame of the call alone; an infinite one
// never ends.
TEST_F(DebugLinesTest, ShortOrBrokenDurationsLastTheirFrameOnly) {
    const float kNan = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    h.RunFrame();
    for (float d : {0.0f, -1.0f, kNan})
        DebugLines::DrawRay({0, 0, 0}, {0, 1, 0}, Color(1, 0, 0), d);
    DebugLines::DrawRay({0, 0, 0}, {0, 2, 0}, Color(1, 0, 0), kInf);
    EXPECT_EQ(Alive(), 4u);
    h.RunFrame();
    ASSERT_EQ(Alive(), 1u);
    EXPECT_EQ(DebugLines::Alive()[0].end, Vector3(0, 2, 0)) << "a ray ends at start + direction";
    h.RunFrames(100);
    EXPECT_EQ(Alive(), 1u);
}

TEST_F(DebugLinesTest, ALineDrawnEveryFrameKeepsOneCopy) {
    for (int i = 0; i < 50; ++i) {
        h.RunFrame();
        DebugLines::DrawLine({0, 0, 0}, {1, 1, 1});
        EXPECT_EQ(Alive(), 1u);
    }
}

}  // namespace
}  // namespace wb
