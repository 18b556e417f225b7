// The bottle's final show: tilt, spin while tilted, stand up, then the finish effects with a
// slow turn; the sand body hides while the accumulated turning lies between 3.5 s and 4.1 s.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

class BottleShowTest : public GameSceneTest {
protected:
    float TiltDegrees() {
        Vector3 up = game().BigBottle()->transform().up();
        return glm::degrees(glm::acos(glm::clamp(glm::dot(up, Vec3::up), -1.0f, 1.0f)));
    }
};

TEST_F(BottleShowTest, SandBottleTiltsSpinsStandsUpAndBringsOutTheFinishEffects) {
    OpenLevel(3);
    ChooseAndPlace("Bottle1");
    bottle().ShowShake();
    RunFor(1.0);  // spinning, tilted about z by 30 degrees
    EXPECT_NEAR(TiltDegrees(), 30, 0.5f);
    EXPECT_TRUE(bottle().move);
    EXPECT_EQ(Root("SunShine"), nullptr);
    RunFor(2.0);  // 3 s: upright, turning slowly
    EXPECT_NEAR(TiltDegrees(), 0, 0.5f);
    EXPECT_TRUE(bottle().move);
    Quaternion before = game().BigBottle()->transform().rotation();
    Steps(1);
    EXPECT_NEAR(Angle(before, game().BigBottle()->transform().rotation()), 120 * 0.02f, 0.01f);
    for (const char* effect : {"PartFinishParticle", "ThreeStarBottle", "ThreeStar", "SunShine"})
        EXPECT_NE(Root(effect), nullptr) << effect;
    EXPECT_EQ(bottle().gameObject()->GetComponent<MeshRenderer>()->material()->GetInt("_Ray"), 2);
    Transform* rays = Root("SunShine")->transform().GetChild(0);
    EXPECT_LT(rays->localScale().x, 1.0f);  // growing from nothing
    RunFor(0.6);
    EXPECT_EQ(rays->localScale(), Vector3(1));  // its own scale, 1 s after it appeared
}

TEST_F(BottleShowTest, SandBodyHidesWhileTheTurningTimeLiesBetween35And41Seconds) {
    OpenLevel(3);
    ChooseAndPlace("Bottle1");
    Steps(1);  // the section box shows the body again
    bottle().ShowShake();
    // Turning time: 1.5 s of spin from 0.5 s, then again from 2.5 s, so 3.5 s of turning
    // is reached 4.5 s into the show and 4.1 s at 5.1 s.
    RunFor(4.4);
    EXPECT_TRUE(bottle().inside->activeSelf());
    RunFor(0.3);
    EXPECT_FALSE(bottle().inside->activeSelf());
    RunFor(0.5);
    EXPECT_TRUE(bottle().inside->activeSelf());
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

struct ShowPoses {
    int level;
    Vector3 tilted, upright;
};

class ShowPosesTest : public GameSceneTest, public ::testing::WithParamInterface<ShowPoses> {
protected:
    float OffFrom(const Vector3& euler) {
        return Angle(game().BigBottle()->transform().rotation(), Euler(euler));
    }
    float TiltDegrees() {
        Vector3 up = game().BigBottle()->transform().up();
        return glm::degrees(glm::acos(glm::clamp(glm::dot(up, Vec3::up), -1.0f, 1.0f)));
    }
};

TEST_P(ShowPosesTest, TiltsSpinsAndStandsUpInItsModesPosesThenTheSunShineGrows) {
    const ShowPoses& poses = GetParam();
    PlaceBottleOfLevel(poses.level);
    game().BigBottle()->transform().SetEulerAngles(poses.upright);  // as the final show does
    bottle().ShowShake();
    ASSERT_TRUE(h.RunUntil([&] { return bottle().move; }, 1.0));  // tilted: the spin begins
    EXPECT_LT(OffFrom(poses.tilted), 0.01f);
    RunFor(1.0);
    EXPECT_GT(OffFrom(poses.tilted), 1.0f);  // spinning about the vertical, still tilted
    EXPECT_NEAR(TiltDegrees(), 30, 0.01f);
    // At 2 s the spin is undone: the bottle is back in its tilted pose as it stands up.
    ASSERT_TRUE(h.RunUntil([&] { return !bottle().move; }, 2.0));
    EXPECT_LT(OffFrom(poses.tilted), 0.01f);
    ASSERT_TRUE(h.RunUntil([&] { return Root("SunShine") != nullptr; }, 1.0));
    EXPECT_LT(OffFrom(poses.upright), 0.01f);
    Transform& sunShine = Root("SunShine")->transform();
    Vector3 full[2] = {Vector3(1), Vector3(1.2f)};  // the prefab's own scales
    for (int i : {0, 1})
        EXPECT_EQ(sunShine.GetChild(i)->localScale(), Vec3::zero);
    RunFor(0.5);
    for (int i : {0, 1}) {
        EXPECT_GT(sunShine.GetChild(i)->localScale().x, 0.5f * full[i].x);
        EXPECT_LT(sunShine.GetChild(i)->localScale().x, full[i].x);
    }
    RunFor(0.54);
    for (int i : {0, 1})
        EXPECT_EQ(sunShine.GetChild(i)->localScale(), full[i]);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShowPosesTest,
                         ::testing::Values(ShowPoses{1, {30, -90, 0}, {0, -90, 0}},
                                           ShowPoses{2, {-30, 90, 0}, {0, 90, 0}},
                                           ShowPoses{3, {0, 180, -30}, {0, 180, 0}},
                                           ShowPoses{4, {0, 180, -30}, {0, 180, 0}}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace wb::test
