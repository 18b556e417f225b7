// The colour panel's first-time hint as drawn, in portrait and in landscape: after the panel
// has shown a while with no colour pressed, a hand is drawn just above the first colour,
// over its width; before the wait and after the first press that place shows what lies
// behind the hand, for the rest of the level. The hand's pixels are what a draw of the same
// moment without it loses.
#include "engine/ui/RectTransform.h"
#include "tests/game_look/GameLookTest.h"
#include "ui/ColourHint.h"

namespace wb::test {
namespace {

class HintLookTest : public SizedLookTest {
protected:
    ColourHint* Hint() {
        auto* hint = Find("Canvas/SelectColor")->GetComponent<ColourHint>();
        EXPECT_NE(hint, nullptr);
        return hint;
    }
    Rect FirstColour() {
        return Find("Canvas/SelectColor/Color1")->GetComponent<RectTransform>()->ScreenRect();
    }
    // Pixels of `r` that differ between two frames drawn earlier, as a share of its area.
    float ChangedShare(const std::string& a, const std::string& b, const Rect& r) {
        return float(Changed(a, b).Count(r)) / std::max(1.0f, r.width * r.height);
    }
};

TEST_P(HintLookTest, AHandPointsAtTheFirstColourAfterAWaitAndGoesAtThePress) {
    DrawInterface();
    PlaceBottleOfLevel(1);
    RunFor(1.0);
    Draw("a second in");
    RunFor(ColourHint::kDelay);
    GameObject* hand = Hint()->Hand();
    ASSERT_NE(hand, nullptr) << "no hint after the wait";
    Draw("hinted");
    hand->SetActive(false);
    Draw("hinted, without the hand");
    hand->SetActive(true);
    const PixelMask pixels = Changed("hinted", "hinted, without the hand");
    ASSERT_GT(pixels.Count(), 100) << "the hand is not drawn";
    const Rect drawn = pixels.Box(), button = FirstColour();
    EXPECT_GE(drawn.center().x, button.x) << "not over the first colour";
    EXPECT_LE(drawn.center().x, button.xMax()) << "not over the first colour";
    EXPECT_GE(drawn.y, button.yMax() - 2) << "the hand covers the button";
    EXPECT_LE(drawn.y, button.yMax() + button.height * 0.3f) << "the hand is far from the button";
    EXPECT_LE(ChangedShare("a second in", "hinted, without the hand", drawn), 0.02f)
        << "the hand's place is not as it was before the wait";

    Click("Canvas/SelectColor/Color1");
    Steps(2);
    Draw("pressed");
    EXPECT_LE(ChangedShare("hinted, without the hand", "pressed", drawn), 0.02f)
        << "the hand stays after the press";
    RunFor(ColourHint::kDelay + 1);
    EXPECT_TRUE(Hint()->Answered());
    EXPECT_EQ(Hint()->Hand(), nullptr) << "the hint came back";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HintLookTest,
                         ::testing::Values(FrameSize{360, 640}, FrameSize{1280, 720}), SizeName);

}  // namespace
}  // namespace wb::test
