// The colour gauges: drained by the level's speed on every fixed step while a colour pours,
// stopping at exactly 0.1, which ends the pour and unlocks the other colours; each colour
// answers once, and presses while a colour pours change nothing.
#include "engine/render/MeshRenderer.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

// The last test opens level 1, the others pour sand in level 3. Gauges are numbered from 1, like
// the objects in the scene.
class GaugeTest : public GameSceneTest {
protected:
    void PlaceSandBottle() {
        OpenLevel(3);
        ChooseAndPlace("Bottle1");
    }
    Image& Gauge(int i) { return Widget("Canvas/SelectColor/Color" + std::to_string(i)); }
    void Press(int i) { Click("Canvas/SelectColor/Color" + std::to_string(i)); }
    // Runs until the pour of the pressed colour has started.
    void UntilPouring() {
        // In level 3 the flag rises about a second after the press, so 3 s leaves room.
        ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 3.0));
    }
};

TEST_F(GaugeTest, DrainsBySpeedPerFixedStepAndStopsAtExactlyPointOne) {
    PlaceSandBottle();
    Press(1);
    UntilPouring();
    float fill = Gauge(1).fillAmount();
    Steps(1);
    // Compared exactly, not within a tolerance: one frame is one fixed step, so a single
    // subtraction of 0.0036 is expected.
    EXPECT_EQ(Gauge(1).fillAmount(), fill - 0.0036f);
    // From full, (1 - 0.1) / 0.0036 is 250 steps, or 5 s, well inside the limit.
    ASSERT_TRUE(h.RunUntil([&] { return !game().IsAddLiquid(); }, 10.0));
    EXPECT_EQ(Gauge(1).fillAmount(), 0.1f);
    EXPECT_FALSE(ui().ButtonLock());
    EXPECT_TRUE(game().IsLastOne());
    EXPECT_FALSE(game().MultipleParticle()->activeSelf());
    EXPECT_FALSE(box().Dragging());  // the bottle was told to stop
    Steps(10);
    EXPECT_EQ(Gauge(1).fillAmount(), 0.1f);
}

TEST_F(GaugeTest, AGaugeAtExactlyPointOneCountsAsUsedUp) {
    PlaceSandBottle();
    Press(1);
    UntilPouring();
    // One step takes 0.1036 down to 0.1, so the pour has to end on the step that reaches the
    // limit, not on the one after.
    Gauge(1).SetFillAmount(0.1f + 0.0036f);
    Steps(1);
    EXPECT_FALSE(game().IsAddLiquid());
    EXPECT_EQ(Gauge(1).fillAmount(), 0.1f);
}

TEST_F(GaugeTest, WhileAColourPoursEveryOtherPressChangesNothing) {
    PlaceSandBottle();
    Press(1);
    UntilPouring();
    Steps(5);
    for (int other : {1, 2, 3}) {
        // Read afresh on each pass, since gauge 1 keeps draining between presses; the presses
        // include colour 1 itself.
        float fills[3] = {Gauge(1).fillAmount(), Gauge(2).fillAmount(), Gauge(3).fillAmount()};
        Press(other);
        EXPECT_EQ(ui().CurrentColorImage(), &Gauge(1)) << other;
        EXPECT_TRUE(game().IsAddLiquid()) << other;
        Steps(1);
        EXPECT_EQ(Gauge(2).fillAmount(), fills[1]) << other;
        EXPECT_EQ(Gauge(3).fillAmount(), fills[2]) << other;
        EXPECT_LT(Gauge(1).fillAmount(), fills[0]) << other;
    }
}

TEST_F(GaugeTest, AUsedUpColourUnlocksTheOthersAndAnswersNoMore) {
    PlaceSandBottle();
    Press(1);
    UntilPouring();
    ASSERT_TRUE(h.RunUntil([&] { return !game().IsAddLiquid(); }, 10.0));
    Press(1);  // used once already
    EXPECT_FALSE(ui().ButtonLock());
    // Two seconds outlast the one-second delay before a sand pour, so a pour started by the
    // repeated press would show.
    RunFor(2.0);
    EXPECT_FALSE(game().IsAddLiquid());
    Press(2);
    EXPECT_TRUE(ui().ButtonLock());
    EXPECT_EQ(ui().CurrentColorImage(), &Gauge(2));
    // The flag went up when gauge 1 ran down; choosing a fresh colour lowers it.
    EXPECT_FALSE(game().IsLastOne());
    UntilPouring();
    EXPECT_EQ(Gauge(1).fillAmount(), 0.1f);
}

TEST_F(GaugeTest, APressOnAnEmptyGaugeUsesTheColourButLeavesTheOthersFree) {
    PlaceSandBottle();
    // Below the 0.1 limit, so the press selects this gauge but neither locks the others nor pours.
    Gauge(2).SetFillAmount(0.05f);
    Press(2);
    EXPECT_FALSE(ui().ButtonLock());
    RunFor(2.0);
    EXPECT_FALSE(game().IsAddLiquid());
    Press(2);
    EXPECT_EQ(ui().CurrentColorImage(), &Gauge(2));
    Press(3);
    EXPECT_TRUE(ui().ButtonLock());
    EXPECT_EQ(ui().CurrentColorImage(), &Gauge(3));
}

TEST_F(GaugeTest, SandPourStartsAfterOneSecondWithTheColoursOfTheLevel) {
    PlaceSandBottle();
    EXPECT_EQ(Gauge(1).color, Color::FromBytes(255, 10, 67));
    EXPECT_EQ(Gauge(2).color, Color::FromBytes(255, 152, 47));
    EXPECT_EQ(Gauge(3).color, Color::FromBytes(254, 255, 48));
    Press(1);
    // 0.96 s is 48 steps and the next 0.06 s brings 51, bracketing the one-second start.
    RunFor(0.96);
    EXPECT_FALSE(game().IsAddLiquid());
    RunFor(0.06);
    EXPECT_TRUE(game().IsAddLiquid());
    EXPECT_TRUE(game().MultipleParticle()->activeSelf());
    auto* inner = bottle().inside->GetComponent<MeshRenderer>();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->sharedMaterial()->GetColor("_SectionColor"), Gauge(1).color);
}

TEST_F(GaugeTest, WaterBabyPourIsOnAtThePressAndAUsedUpGaugeLeavesItOn) {
    OpenLevel(1);
    EXPECT_EQ(Gauge(1).color, Color::FromBytes(97, 240, 255));
    Find("Canvas/SelectColor")->SetActive(true);  // as the arrival of level 1's bottle does
    Press(1);
    EXPECT_TRUE(game().IsAddLiquid());
    Steps(1);
    EXPECT_EQ(Gauge(1).fillAmount(), 1.0f - 0.0018f);
    game().MultipleParticle()->SetActive(true);  // the stream a break shows
    // At 0.0018 a step, half the sand's speed, a full gauge needs 500 steps, or 10 s; hence the
    // longer limit.
    ASSERT_TRUE(h.RunUntil([&] { return game().IsLastOne(); }, 12.0));
    EXPECT_EQ(Gauge(1).fillAmount(), 0.1f);
    // Unlike sand, where both go off at 0.1, the pour flag and the stream stay on here; the colour
    // lock is still released.
    EXPECT_TRUE(game().IsAddLiquid());
    EXPECT_TRUE(game().MultipleParticle()->activeSelf());
    EXPECT_FALSE(ui().ButtonLock());
    game().SetYes(true);  // a water baby broke: drained, then set back to 0.1
    Steps(3);
    EXPECT_EQ(Gauge(1).fillAmount(), 0.1f);
    EXPECT_TRUE(game().IsAddLiquid());
}

}  // namespace
}  // namespace wb::test
