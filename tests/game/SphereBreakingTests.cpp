// The breaking of the water babies, with physics: a water baby that touches the breaking
// surface bursts, lets the next one go and, 0.5 s later, the sand rows run; the last one of a
// colour ends the pour; an untagged body breaks nothing; the end of filling hides them all.
#include "bottle/CappedSectionBox.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "spheres/DestroySphere.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

class SphereBreakingTest : public GameSceneTest {
protected:
    void SetUp() override {
        AddPhysics();
        OpenLevel(1);
    }
    // A water baby held up over a static block tagged `tag`, away from the level's objects.
    GameObject* SphereOver(const std::string& tag) {
        GameObject* block = CreatePrimitive(PrimitiveType::Cube);
        block->AddComponent<BoxCollider>();
        block->transform().SetPosition({100, 0, 100});
        block->tag = tag;
        GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
        sphere->AddComponent<Rigidbody>();
        sphere->AddComponent<DestroySphere>();
        sphere->transform().SetPosition({100, 2, 100});
        return sphere;
    }
    GameObject* EndIce() { return game().MultipleParticle(); }
    // Presses the first colour and runs until its first water baby has broken.
    void PourUntilTheFirstBreak() {
        StageLevelOne();
        Click("Canvas/SelectColor/Color1");
        ASSERT_TRUE(game().IsAddLiquid());  // at once in the water-baby level
        Steps(1);
        ASSERT_FALSE(game().CanGive());  // the first one is on its way
        ASSERT_TRUE(h.RunUntil([&] { return game().CanGive(); }, 3.0));
    }
};

TEST_F(SphereBreakingTest, ABreakLetsTheNextOneGoAndHalfASecondLaterTheSandRows) {
    PourUntilTheFirstBreak();
    GameObject* first = game().WaterBabys()[0];
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(first->GetComponent<Rigidbody>()->useGravity);
    EXPECT_TRUE(game().BallBreak()->activeSelf());
    EXPECT_TRUE(EndIce()->activeSelf());
    EXPECT_FALSE(game().Yes());
    int endY = bottle().EndY();
    Steps(22);  // 0.46 s after the break (its own frame counts)
    EXPECT_FALSE(game().Yes());
    EXPECT_EQ(bottle().EndY(), endY);  // no row while `yes` is clear
    Steps(2);
    EXPECT_TRUE(game().Yes());
    RunFor(0.5);
    EXPECT_GT(bottle().EndY(), endY);
}

TEST_F(SphereBreakingTest, TheLastOneOfAColourEndsThePourHalfASecondAfterItBreaks) {
    PourUntilTheFirstBreak();
    ASSERT_TRUE(h.RunUntil([&] { return !game().CanGive(); }, 0.1));  // the next one goes
    game().SetIsLastOne(true);  // as the gauge running out does
    ASSERT_TRUE(h.RunUntil([&] { return game().CanGive(); }, 3.0));
    EXPECT_TRUE(game().IsAddLiquid());
    Steps(24);
    EXPECT_FALSE(game().IsAddLiquid());
    EXPECT_FALSE(game().Yes());
    EXPECT_FALSE(EndIce()->activeSelf());
    EXPECT_FALSE(game().BigBottle()->transform().GetChild(4)->gameObject()->activeSelf());
    EXPECT_FALSE(box().Dragging());
    EXPECT_EQ(bottle().TempC(), Color(1, 1, 1, 1));
}

TEST_F(SphereBreakingTest, ABreakWhileNothingPoursOnlyBurstsAndLetsTheNextOneGo) {
    GameObject* sphere = SphereOver(DestroySphere::kBreakingTag);
    game().SetCanGive(false);
    ASSERT_TRUE(h.RunUntil([&] { return !sphere->activeSelf(); }, 2.0));
    EXPECT_TRUE(game().CanGive());
    EXPECT_TRUE(game().BallBreak()->activeSelf());
    RunFor(1.0);
    EXPECT_FALSE(game().Yes());
    EXPECT_FALSE(EndIce()->activeSelf());
}

TEST_F(SphereBreakingTest, ASphereOnAnUntaggedBodyChangesNothing) {
    GameObject* sphere = SphereOver("Untagged");
    game().SetCanGive(false);
    game().SetIsAddLiquid(true);
    RunFor(2.0);
    EXPECT_TRUE(sphere->activeSelf());
    EXPECT_NEAR(sphere->transform().position().y, 1.0f, 0.05f);  // resting on the block
    EXPECT_FALSE(game().CanGive());
    RunFor(1.0);
    EXPECT_FALSE(game().Yes());
    EXPECT_FALSE(game().BallBreak()->activeSelf());
}

TEST_F(SphereBreakingTest, TheEndOfFillingHidesEveryWaterBabyWithinOneFrame) {
    StageLevelOne();
    for (const auto& baby : game().WaterBabys())
        ASSERT_TRUE(baby->activeSelf());
    game().Part2Excessive();
    Steps(1);
    for (const auto& baby : game().WaterBabys()) {
        EXPECT_FALSE(baby->activeSelf());
        EXPECT_FALSE(baby->GetComponent<Rigidbody>()->useGravity);
    }
}

}  // namespace
}  // namespace wb::test
