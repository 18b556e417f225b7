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
    GameObject* Root(const std::string& name) {
        for (GameObject* r : World::Default().Roots())
            if (r->name == name) return r;
        return nullptr;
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
