// The end of a level: the end of filling lifts the tool (5.21 in level 2, 6.21 elsewhere) and
// starts the part change once; the two part changes turn the camera to (15, 0, 0) and then
// (15, 90, 0) and choose what follows from `partTwo` as it was when the change began; the
// final show places the bottle per mode and shows the next-level button 4 s in.
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/Camera.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

const Vector3 kPartTwoView{15, 0, 0};
const Vector3 kFinalView{15, 90, 0};

class FinishingTest : public GameSceneTest, public ::testing::WithParamInterface<int> {
protected:
    Transform& CameraTransform() { return Camera::main()->transform(); }
    float CameraOffFrom(const Vector3& euler) {
        return Angle(CameraTransform().rotation(), Euler(euler));
    }
    // Ends the filling the way the level does: the liquid level passing 0.98 in level 2,
    // the bottle or the section box calling Part2Excessive in the others.
    void EndFilling(int level) {
        if (level == 2) {
            bottle().BottleLv()->level = 0.99f;
            game().SetIsAddLiquid(true);
            Steps(1);
        } else {
            game().Part2Excessive();
        }
    }
    // The frame at which the final show has begun: the camera has turned back and the
    // bottle has been taken off it.
    bool FinalShowBegun() {
        return game().PartTwo() && game().BigBottle()->transform().parent() == nullptr &&
               CameraOffFrom(kFinalView) < 0.01f;
    }
    // Plays part two the way a player would after the first part change.
    void PlayPartTwo(int level) {
        if (level == 3) return;  // the part changes on its own after the cork
        GameObject* panel = ui().selectDecoration;
        ASSERT_TRUE(h.RunUntil([&] { return panel->activeSelf(); }, 12.0));
        Click("Canvas/SelectDecoration/Decoration1");
    }
};

TEST_P(FinishingTest, EndOfFillingLiftsTheToolThenChangesPartOnce) {
    int level = GetParam();
    PlaceBottleOfLevel(level);
    RunFor(1.0);  // the tool is over the bottle
    int bursts = CountRoots("PartFinishParticle");
    EndFilling(level);
    if (level != 2) game().Part2Excessive();  // a second end of filling changes nothing
    RunFor(0.52);
    EXPECT_FLOAT_EQ(game().WaterTube()->transform().position().y, level == 2 ? 5.21f : 6.21f);
    EXPECT_EQ(CountChildren(game().BigBottle(), "Pos"), level == 3 ? 1 : 0);
    if (level == 2) {
        EXPECT_FALSE(ui().selectColor->activeSelf());  // hidden at once in the liquid level
    }
    EXPECT_EQ(CountRoots("PartFinishParticle"), bursts + 1);
    RunFor(3.0);  // the part change and the start of part two
    EXPECT_FALSE(ui().selectColor->activeSelf());
    EXPECT_EQ(CountRoots("PartFinishParticle"), bursts + 1);
    EXPECT_LT(CameraOffFrom(kPartTwoView), 0.01f);
    EXPECT_TRUE(game().PartTwo());
    EXPECT_EQ(CountRoots("Tunnel"), level == 3 || level == 4 ? 1 : 0);
}

TEST_P(FinishingTest, PartChangesTurnTheCameraThenTheFinalShowShowsNextLevelAt4s) {
    int level = GetParam();
    PlaceBottleOfLevel(level);
    EndFilling(level);
    RunFor(1.6);  // the tool lifts, the burst, then the bottle rises while the camera turns
    GameObject* root = game().BigBottle();
    EXPECT_EQ(root->transform().parent(), &CameraTransform());
    EXPECT_TRUE(bottle().move);
    PlayPartTwo(level);
    ASSERT_TRUE(h.RunUntil([&] { return FinalShowBegun(); }, 15.0));

    static const Vector3 kShowTurn[] = {{}, {0, -90, 0}, {0, 90, 0}, {0, 180, 0}, {0, 180, 0}};
    EXPECT_LT(Angle(root->transform().rotation(), Euler(kShowTurn[level])), 0.01f);
    EXPECT_FLOAT_EQ(root->transform().position().z, CameraTransform().position().z);
    EXPECT_FALSE(bottle().move);
    EXPECT_EQ(game().Lamp()->activeSelf(), level == 1 || level == 3);
    Steps(36);  // 0.72 s: down at -6.9 with a field of view of 40
    EXPECT_FLOAT_EQ(root->transform().position().y, -6.9f);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 40.0f);
    Steps(10);  // the bottle's own show has begun: it tilts
    EXPECT_GT(Angle(root->transform().rotation(), Euler(kShowTurn[level])), 1.0f);
    Steps(152);  // 3.96 s
    EXPECT_FALSE(ui().nextLevel->gameObject()->activeSelf());
    Steps(5);  // 4.06 s
    EXPECT_TRUE(ui().nextLevel->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishingTest, ::testing::Values(1, 2, 3, 4));

using PartChangeTest = GameSceneTest;

// What follows a part change is chosen when it begins: `partTwo` set during the camera's
// turn changes neither the camera's target nor the step after it.
TEST_F(PartChangeTest, TheNextStepFollowsPartTwoAsItWasWhenTheChangeBegan) {
    PlaceBottleOfLevel(3);
    game().ChangePart();
    RunFor(1.2);  // turning towards part two
    ASSERT_FALSE(game().PartTwo());
    game().AddGoldDust();  // sets partTwo (level 3 has no gold-dust bag to move)
    ASSERT_TRUE(game().PartTwo());
    RunFor(1.5);
    EXPECT_LT(Angle(Camera::main()->transform().rotation(), Euler(kPartTwoView)), 0.01f);
    EXPECT_NE(game().Tunnel(), nullptr);  // part two began (AddTuble), not the final show
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 60.0f);
}

TEST_F(PartChangeTest, ADecorationStartsThePartChangeHalfASecondLaterOnlyOnce) {
    PlaceBottleOfLevel(2);
    Find("Canvas/SelectDecoration")->SetActive(true);
    int bursts = CountRoots("PartFinishParticle");
    Click("Canvas/SelectDecoration/Decoration1");
    Steps(24);
    EXPECT_EQ(CountRoots("PartFinishParticle"), bursts);
    Steps(2);
    EXPECT_EQ(CountRoots("PartFinishParticle"), bursts + 1);
    Click("Canvas/SelectDecoration/Decoration1");
    Click("Canvas/SelectDecoration/Decoration2");
    RunFor(1.0);
    EXPECT_EQ(CountRoots("PartFinishParticle"), bursts + 1);
}

}  // namespace
}  // namespace wb::test
