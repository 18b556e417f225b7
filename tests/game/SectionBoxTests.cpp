// The rising section box: it collapses when attached, grows by its step while rising with its
// bottom face kept, stops at 2.99 in sand mode, at its limit in the Christmas level (and then
// ends the filling 0.5 s later), and only clamps in the water-baby level.
#include "engine/resources/Resources.h"
#include "engine/resources/Shader.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

using SectionBoxTest = GameSceneTest;

float Height(CappedSectionBox& b) {
    return b.transform().localScale().y;
}
float Top(CappedSectionBox& b) {
    return b.transform().position().y + Height(b) / 2;
}
float Bottom(CappedSectionBox& b) {
    return b.transform().position().y - Height(b) / 2;
}

TEST_F(SectionBoxTest, SandBoxCollapsesThenRisesByItsStepKeepingItsBottomFace) {
    OpenLevel(3);
    ChooseAndPlace("Bottle1");
    CappedSectionBox& b = box();
    float attachedCentre = b.transform().position().y;
    float attachedBottom = Bottom(b);
    EXPECT_FLOAT_EQ(b.LimitY(), 2.9f + 0.15f);
    EXPECT_FALSE(bottle().inside->activeSelf());

    Steps(1);
    EXPECT_FLOAT_EQ(Height(b), 0.01f);
    EXPECT_NEAR(b.transform().position().y, attachedCentre - 1.5f, 1e-4f);
    EXPECT_TRUE(bottle().inside->activeSelf());
    EXPECT_FALSE(b.Dragging());
    EXPECT_FALSE(b.IsDown());
    // The section shaders learn where the box is.
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_BOX"));
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("_SectionScale").y, 0.01f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("_SectionCentre").y, b.transform().position().y);
    EXPECT_EQ(Shader::GetGlobalVector("_SectionDirY"), Vector4(0, 1, 0, 0));

    // Held rising: first it climbs back to its bottom face, then grows 0.0052 per step.
    for (int i = 0; i < 40; ++i) {
        b.SetDragging(true);
        Steps(1);
    }
    EXPECT_NEAR(Bottom(b), attachedBottom, 1e-3f);
    float top = Top(b);
    for (int i = 0; i < 50; ++i) {
        b.SetDragging(true);
        Steps(1);
    }
    EXPECT_NEAR(Top(b) - top, 0.26f, 1e-3f);
    EXPECT_NEAR(Bottom(b), attachedBottom, 1e-3f);
}

TEST_F(SectionBoxTest, SandBoxStopsAbove299AndSetsTheBottlesStopWithoutEndingTheFilling) {
    OpenLevel(3);
    ChooseAndPlace("Bottle1");
    CappedSectionBox& b = box();
    Steps(1);
    int steps = 0;
    while (!bottle().stop && steps < 2000) {
        b.SetDragging(true);
        Steps(1);
        ++steps;
    }
    ASSERT_TRUE(bottle().stop);
    EXPECT_GT(Height(b), 2.99f);
    EXPECT_LT(Height(b), 2.99f + 0.0053f);
    EXPECT_FALSE(b.Dragging());
    RunFor(1.0);
    EXPECT_FALSE(game().AllStop());

    // From now on a painted row leaves the box still.
    float height = Height(b);
    int endY = bottle().EndY();
    bottle().AddSand();
    EXPECT_EQ(bottle().EndY(), endY + 1);
    EXPECT_FALSE(b.Dragging());
    Steps(5);
    EXPECT_EQ(Height(b), height);
}

TEST_F(SectionBoxTest, ChristmasBoxReachesItsLimitFollowsAndEndsTheFillingHalfASecondLater) {
    OpenLevel(4);
    ChooseAndPlace("Bottle1");
    CappedSectionBox& b = box();
    ASSERT_TRUE(h.RunUntil([&] { return Height(b) == b.LimitY(); }, 60.0));
    EXPECT_FALSE(b.Dragging());
    EXPECT_TRUE(b.Folow());
    EXPECT_FALSE(game().AllStop());
    RunFor(0.44);
    EXPECT_FALSE(game().AllStop());
    RunFor(0.1);
    EXPECT_TRUE(game().AllStop());

    // Following: the box keeps its offset to the ball when the bottle moves.
    Vector3 offset = b.transform().position() - bottle().transform().position();
    game().BigBottle()->transform().SetPosition(game().BigBottle()->transform().position() +
                                                Vector3(0, 0, 3));
    Steps(1);
    Vector3 now = b.transform().position() - bottle().transform().position();
    EXPECT_NEAR(glm::length(now - offset), 0.0f, 1e-4f);
}

TEST_F(SectionBoxTest, WaterBabyBoxOnlyClampsAtItsLimit) {
    OpenLevel(1);
    // The level's staging brings its own bottle and places it.
    ASSERT_TRUE(h.RunUntil([&] { return game().GameBottle() != nullptr; }, 15.0));
    CappedSectionBox& b = box();
    Steps(1);
    int steps = 0;
    while (Height(b) < b.LimitY() && steps < 5000) {
        b.SetDragging(true);
        Steps(1);
        ++steps;
    }
    ASSERT_EQ(Height(b), b.LimitY());
    EXPECT_TRUE(b.Dragging());
    EXPECT_FALSE(b.Folow());
    RunFor(1.0);
    EXPECT_FALSE(game().AllStop());
    EXPECT_EQ(Height(b), b.LimitY());
}

}  // namespace
}  // namespace wb::test
