// The panel's additions as drawn: each colour gauge shows its symbol as white pixels low on
// it, and level 1's blue and violet (the pair a red-green colour-blind player mixes up)
// show different ones; the sound button shows a loudspeaker in the top left corner whose
// icon changes when it is pressed; the ball that comes in when the first ball button is
// pressed is in the button's colour, and the badge on the selected button is a round white
// badge with a dark check mark in it.
#include "engine/ui/RectTransform.h"
#include "framework/sound/OrvSound2D.h"
#include "game/GameSounds.h"
#include "tests/game_look/GameLookTest.h"
#include "ui/SoundButton.h"

namespace wb::test {
namespace {

bool IsWhite(const Pixel& p) {
    return p.r > 225 && p.g > 225 && p.b > 225;
}

bool IsDark(const Pixel& p) {
    return p.r < 90 && p.g < 90 && p.b < 90;
}

class PanelLookTest : public GameLookTest {
protected:
    static Rect RectOf(GameObject* o) {
        EXPECT_NE(o, nullptr);
        return o ? o->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    }
    // Which pixels of `r` match, as a mask in the rectangle's own coordinates.
    template <class Match>
    std::vector<bool> Mask(const Rect& r, Match match) const {
        std::vector<bool> mask;
        for (int y = int(r.y); y < int(r.yMax()); ++y)
            for (int x = int(r.x); x < int(r.xMax()); ++x)
                mask.push_back(match(At(x, y)));
        return mask;
    }
    // The share of the pixels set in either mask that are set in only one.
    static float Difference(const std::vector<bool>& a, const std::vector<bool>& b) {
        int either = 0, one = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            either += a[i] || b[i];
            one += a[i] != b[i];
        }
        return either ? float(one) / float(either) : 0;
    }
};

TEST_F(PanelLookTest, EachGaugeShowsItsSymbolAndTheLookAlikeColoursDifferentOnes) {
    AddPhysics();
    DrawInterface();
    OpenLevel(1);
    StageLevelOne();
    RunFor(0.5);
    Draw("level 1 colours");
    std::vector<std::vector<bool>> symbols;
    for (int i = 1; i <= 3; ++i) {
        const Rect r = RectOf(Find("Canvas/SelectColor/Color" + std::to_string(i) + "/Symbol"));
        ASSERT_GT(r.width, 8.0f) << "symbol " << i << " has no place on the screen";
        symbols.push_back(Mask(r, IsWhite));
        const int whites = Count(r, IsWhite);
        EXPECT_GT(whites, int(0.12f * r.width * r.height)) << "gauge " << i << "'s symbol";
        // The gauge around the symbol keeps its colour.
        const Image& gauge = Widget("Canvas/SelectColor/Color" + std::to_string(i));
        const Rect g = RectOf(gauge.gameObject());
        EXPECT_GT(Count(g, [&](const Pixel& p) { return HasHueOf(p, gauge.color, 10.0f); }),
                  int(0.6f * g.width * g.height))
            << "gauge " << i;
    }
    EXPECT_GT(Difference(symbols[1], symbols[2]), 0.25f) << "blue's and violet's symbols";
    EXPECT_GT(Difference(symbols[0], symbols[1]), 0.25f) << "cyan's and blue's symbols";
}

TEST_F(PanelLookTest, TheSoundButtonShowsItsStateInItsIcon) {
    GameSounds::Create();
    DrawInterface();
    OpenLevel(3);
    Steps(1);
    Draw("sound on");
    const Rect icon = RectOf(Find("Canvas/SoundButton/Icon"));
    ASSERT_GT(icon.width, 8.0f);
    EXPECT_LT(icon.xMax(), kWidth / 4.0f);
    EXPECT_GT(icon.y, kHeight * 0.8f);
    const std::vector<bool> on = Mask(icon, IsDark);
    EXPECT_GT(Count(icon, IsDark), int(0.1f * icon.width * icon.height)) << "no loudspeaker";

    Click("Canvas/SoundButton");
    Steps(1);
    Draw("sound off");
    EXPECT_TRUE(Find("Canvas/SoundButton")->GetComponent<SoundButton>()->ShowsMuted());
    EXPECT_GT(Difference(on, Mask(icon, IsDark)), 0.15f) << "the icon did not change";
    OrvSound2D::SetMute(false);
}

TEST_F(PanelLookTest, TheChosenBallIsInItsButtonsColourAndTheButtonWearsACheckBadge) {
    DrawInterface();
    OpenLevel(4);
    Click("Canvas/SelectBottle/Bottle1");
    RunFor(1.2);  // the ball has slid in
    Draw("ball chosen");
    GameObject* ball = ui().CurrentBottle();
    ASSERT_NE(ball, nullptr);
    const Color button = Widget("Canvas/SelectBottle/Bottle1/Icon").color;
    const Vector3 centre = BoundsOf(ball->transform().GetChild(3)->gameObject()).center;
    EXPECT_GE(Share(ScreenOf(centre), 4, [&](const Pixel& p) { return HasHueOf(p, button); }), 0.6f)
        << "the ball is not in its button's colour: "
        << At(int(ScreenOf(centre).x), int(ScreenOf(centre).y));

    const Rect badge = RectOf(Find("Canvas/SelectBottle/Bottle1/Selected"));
    ASSERT_GT(badge.width, 8.0f);
    ASSERT_TRUE(Find("Canvas/SelectBottle/Bottle1/Selected")->activeInHierarchy());
    const float w = badge.width, h = badge.height;
    const Rect middle{badge.x + w * 0.25f, badge.y + h * 0.25f, w * 0.5f, h * 0.5f};
    const float area = middle.width * middle.height;
    EXPECT_GT(Count(middle, IsWhite), int(0.3f * area)) << "no white badge";
    EXPECT_GT(Count(middle, IsDark), int(0.08f * area)) << "no check mark";
    // Round: the rectangle's corners show the button behind it.
    int cornerBadge = 0;
    for (const Vector2& c :
         {Vector2(badge.x + 1, badge.y + 1), Vector2(badge.xMax() - 2, badge.y + 1),
          Vector2(badge.x + 1, badge.yMax() - 2), Vector2(badge.xMax() - 2, badge.yMax() - 2)}) {
        const Pixel p = At(int(c.x), int(c.y));
        cornerBadge += IsWhite(p) || IsDark(p);
    }
    EXPECT_EQ(cornerBadge, 0) << "the badge fills its corners";
}

}  // namespace
}  // namespace wb::test
