// The pouring colour's button as drawn is its gauge: the pixels of its colour inside the
// button shrink as the colour pours, in step with its fill, while the other buttons keep
// theirs.
#include "engine/ui/RectTransform.h"
#include "tests/game_look/GameLookTest.h"

namespace wb::test {
namespace {

class GaugeLookTest : public GameLookTest {
protected:
    Image& Gauge(int i) { return Widget("Canvas/SelectColor/Color" + std::to_string(i)); }
    // The pixels of button i that show its colour.
    int FilledPixels(int i) {
        Image& gauge = Gauge(i);
        Rect r = gauge.gameObject()->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GT(r.width * r.height, 0.0f) << "button " << i << " has no place on the screen";
        return Count(r, [&](const Pixel& p) { return HasHueOf(p, gauge.color, 10.0f); });
    }
};

TEST_F(GaugeLookTest, ThePouringColoursFilledPixelsShrinkWithItsFill) {
    DrawInterface();
    OpenLevel(3);
    ChooseAndPlace("Bottle1");
    RunFor(1.0);
    Draw("full");
    const float fullFill = Gauge(1).fillAmount();
    const int full = FilledPixels(1), other = FilledPixels(2);
    ASSERT_GT(full, 100) << "the first button shows little of its colour";

    Click("Canvas/SelectColor/Color1");
    ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 3.0));
    ASSERT_TRUE(h.RunUntil([&] { return Gauge(1).fillAmount() < 0.6f; }, 10.0));
    Draw("draining");
    const float drainingFill = Gauge(1).fillAmount();
    const int draining = FilledPixels(1);
    EXPECT_LT(draining, full);
    EXPECT_NEAR(float(draining) / float(full), drainingFill / fullFill, 0.1f)
        << draining << " of " << full << " pixels at fill " << drainingFill;
    EXPECT_EQ(FilledPixels(2), other) << "a button that does not pour changed";

    ASSERT_TRUE(h.RunUntil([&] { return !game().IsAddLiquid(); }, 10.0));
    Draw("used up");
    const int usedUp = FilledPixels(1);
    EXPECT_LT(usedUp, draining);
    EXPECT_NEAR(float(usedUp) / float(full), Gauge(1).fillAmount() / fullFill, 0.1f)
        << usedUp << " of " << full << " pixels at fill " << Gauge(1).fillAmount();
}

}  // namespace
}  // namespace wb::test
