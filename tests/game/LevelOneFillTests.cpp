// Level 1's arithmetic: the sand painting runs from row -128 to its end row, one row every
// 0.12 s while the last water baby given has broken (`yes`), and each colour's gauge lasts
// 10 s from its press. The water babies break in the funnel's cup, just below where they
// are dropped, so each colour's rows start about 0.85 s after its press and three colours
// fill the bottle with time to spare, whether the player presses each colour as soon as the
// last has run out or waits until its pour has ended. (Breaking on the sand itself, 12 below
// the drop, leaves about 0.2 s to spare at best and never fills the bottle for a player who
// waits.)
#include "engine/core/Time.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

constexpr float kDrainPerStep = 0.0018f;

class LevelOneFillTest : public GameSceneTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        AddPhysics();
        OpenLevel(1);
        StageLevelOne();
    }
    Image& Gauge(int i) { return Widget("Canvas/SelectColor/Color" + std::to_string(i)); }
    // Pours colours 1, 2, 3; each next one `wait` seconds after the last ran out (-1: after
    // its pour ended). Returns the seconds of draining the third gauge had left when the
    // bottle was full, or -1 if it was not filled.
    double Fill(double wait) {
        for (int colour = 1; colour <= 3; ++colour) {
            Click("Canvas/SelectColor/Color" + std::to_string(colour));
            EXPECT_EQ(ui().CurrentColorImage(), &Gauge(colour));
            bool full =
                h.RunUntil([&] { return ui().ButtonLock() == false || bottle().Enough(); }, 14.0);
            EXPECT_TRUE(full);
            if (bottle().Enough())
                return (Gauge(colour).fillAmount() - 0.1f) / kDrainPerStep * kStep;
            if (wait < 0) {
                bool ended = h.RunUntil([&] { return !game().IsAddLiquid(); }, 2.0);
                EXPECT_TRUE(ended);
            }
            RunFor(std::max(wait, 0.0));
        }
        return -1;
    }
};

TEST_P(LevelOneFillTest, ThreeColoursFillTheBottleWithTimeToSpare) {
    ASSERT_EQ(bottle().StartY(), -128);
    double spare = Fill(GetParam());
    EXPECT_GE(spare, 1.0) << "seconds of the third colour left when the bottle was full";
    EXPECT_EQ(bottle().EndY(), WishingBottle::kWaterBabyEndRow);
    EXPECT_TRUE(game().AllStop());
    EXPECT_FALSE(game().IsAddLiquid());
}

// Presses at once when the buttons answer, a moment later, or after each pour has ended.
INSTANTIATE_TEST_SUITE_P(PressTimes, LevelOneFillTest, ::testing::Values(0.0, 0.3, -1.0));

}  // namespace
}  // namespace wb::test
