// Level 2's stream as drawn: between the tap's mouth and the bottle it shows the colour
// poured, not a brighter one, so an orange pour and a yellow one look apart. Each row of the
// stream is read at its most covered pixel (the middle of the stream, where the particles
// overlap most); the rows' median is the stream's colour.
#include <algorithm>

#include "tests/game_look/GameLookTest.h"

namespace wb::test {
namespace {

class StreamLookTest : public GameLookTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kTolerance = 40;  // per channel, of 255
    static int Gap(const Pixel& a, const Pixel& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
};

TEST_P(StreamLookTest, TheStreamShowsThePouredColour) {
    OpenLevel(2);
    ChooseAndPlace("Bottle3");
    RunFor(1.0);  // the tap is over the bottle
    Draw("before");
    const std::string button = "Canvas/SelectColor/Color" + std::to_string(GetParam());
    const Color c = Widget(button).color;
    const Pixel poured{int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), 255};
    Click(button);
    ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 3.0));
    RunFor(0.8);  // the stream has reached the bottle
    Draw("pouring");

    Vector2 mouth = ScreenOf(game().WaterTube()->transform().GetChild(2)->position());
    Bounds glass = BoundsOf(bottle().gameObject());
    Vector2 top = ScreenOf({glass.center.x, glass.max().y, glass.center.z});
    ASSERT_TRUE(OnScreen(mouth) && OnScreen(top));
    ASSERT_GT(mouth.y, top.y + 20) << "no room between the tap and the bottle";

    std::vector<Pixel> cores;
    std::vector<Pixel> background;
    for (int y = int(top.y) + 4; y < int(mouth.y) - 4; ++y) {
        Pixel best{};
        int bestGap = -1;
        for (int x = int(mouth.x) - 12; x <= int(mouth.x) + 12; ++x) {
            ReadFrame("before");
            Pixel was = At(x, y);
            ReadFrame("pouring");
            Pixel now = At(x, y);
            if (Gap(now, was) > bestGap) bestGap = Gap(now, was), best = now;
        }
        if (bestGap > 20) cores.push_back(best);
    }
    ASSERT_GE(cores.size(), 10u) << "hardly any stream between the tap and the bottle";
    auto median = [&](int Pixel::*channel) {
        std::vector<int> v;
        for (const Pixel& p : cores)
            v.push_back(p.*channel);
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    Pixel stream{median(&Pixel::r), median(&Pixel::g), median(&Pixel::b), 255};
    EXPECT_LE(Gap(stream, poured), kTolerance) << "stream " << stream << ", poured " << poured;
}

// Orange and yellow: a doubled tint made both the same pale yellow.
INSTANTIATE_TEST_SUITE_P(Colours, StreamLookTest, ::testing::Values(2, 3));

}  // namespace
}  // namespace wb::test
