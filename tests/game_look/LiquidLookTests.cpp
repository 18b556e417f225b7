// Level 2 as drawn: colours pressed in turn stand in the glass as layers in the order they
// were poured, the first at the bottom. Read along vertical lines through the bottle: each
// pixel is given the pressed colour of nearest hue; from the bottom up every line meets all
// the colours, in press order.
#include <algorithm>
#include <sstream>

#include "engine/liquid/LiquidVolume.h"
#include "tests/game_look/GameLookTest.h"

namespace wb::test {
namespace {

class LiquidLookTest : public GameLookTest {
protected:
    static constexpr int kShortestRun = 3;  // pixels; shorter runs are bubbles or edges
    // Liquid seen through glass is a little paler than its gauge, but clearly coloured;
    // the pale glass and sky are not.
    static constexpr float kLiquidSaturation = 0.3f;

    struct Run {
        int colour;  // index into the pressed colours
        int pixels;
    };

    Image& Gauge(int i) { return Widget("Canvas/SelectColor/Color" + std::to_string(i)); }
    // Presses colour i and lets it pour until its gauge is used up. The gauge starts at
    // `fill`, so the layer comes out a part of the glass's height, not all of it.
    void Pour(int i, float fill) {
        Gauge(i).SetFillAmount(fill);
        Click("Canvas/SelectColor/Color" + std::to_string(i));
        ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 3.0)) << i;
        ASSERT_TRUE(h.RunUntil([&] { return !game().IsAddLiquid(); }, 15.0)) << i;
    }
    // Vertical lines on the screen through the glass, across its width, from its bottom
    // up to below its ribbon (the extra part round the neck, which has a colour of its own).
    std::vector<std::pair<Vector2, Vector2>> LinesThroughTheGlass() {
        Bounds glass = BoundsOf(bottle().gameObject());
        float ribbonBottom = kHeight;
        Transform& root = game().BigBottle()->transform();
        if (root.childCount() > 4)
            ribbonBottom = LowestOnScreen(BoundsOf(root.GetChild(4)->gameObject()));
        std::vector<std::pair<Vector2, Vector2>> lines;
        for (float across : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
            Vector3 x = glass.center + CameraRight() * (glass.extents.x * across);
            Vector2 bottom = ScreenOf({x.x, glass.min().y, x.z});
            Vector2 top = ScreenOf({x.x, glass.max().y, x.z});
            top.y = std::min(top.y, ribbonBottom - 2);
            lines.push_back({bottom, top});
        }
        return lines;
    }
    float LowestOnScreen(const Bounds& b) {
        float lowest = kHeight;
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 p = b.min();
            for (int axis = 0; axis < 3; ++axis)
                if (corner & (1 << axis)) p[axis] = b.max()[axis];
            lowest = std::min(lowest, ScreenOf(p).y);
        }
        return lowest;
    }
    // The runs of pressed colours met along the screen line from `from` up to `to`,
    // pixels of no pressed colour skipped.
    std::vector<Run> RunsAlong(const Vector2& from, const Vector2& to,
                               const std::vector<Color>& colours) {
        std::vector<Run> runs;
        int current = -1, length = 0;
        int steps = std::max(1, int(to.y - from.y));
        for (int s = 0; s <= steps; ++s) {
            Vector2 p = from + (to - from) * (float(s) / float(steps));
            int c = NearestHue(At(int(p.x), int(p.y)), colours.data(), int(colours.size()), 20.0f,
                               kLiquidSaturation);
            length = c == current ? length + 1 : 1;
            current = c;
            if (c < 0 || length < kShortestRun) continue;
            if (length == kShortestRun && (runs.empty() || runs.back().colour != c))
                runs.push_back({c, 0});
            runs.back().pixels += length == kShortestRun ? kShortestRun : 1;
        }
        return runs;
    }
    static std::vector<int> Order(const std::vector<Run>& runs) {
        std::vector<int> order;
        for (const Run& r : runs)
            order.push_back(r.colour);
        return order;
    }
    static std::string Str(const std::vector<Run>& runs) {
        std::ostringstream o;
        o << "[";
        for (const Run& r : runs)
            o << " colour " << r.colour + 1 << " (" << r.pixels << " px)";
        o << " ]";
        return o.str();
    }
};

TEST_F(LiquidLookTest, LayersStandInPressOrderFromTheBottomUp) {
    OpenLevel(2);
    ChooseAndPlace("Bottle3");
    RunFor(1.0);  // the pouring tool is in place
    const std::vector<int> order = {1, 2, 3};
    std::vector<Color> colours;
    for (int i : order)
        colours.push_back(Gauge(i).color);
    Draw("empty");
    for (const auto& [bottom, top] : LinesThroughTheGlass())
        EXPECT_TRUE(RunsAlong(bottom, top, colours).empty())
            << "the empty glass shows " << Str(RunsAlong(bottom, top, colours));

    for (int i : order)
        Pour(i, 0.45f);
    ASSERT_EQ(bottle().BottleLv()->layers.size(), order.size());
    RunFor(1.0);  // the stream has gone, the surface has settled
    Draw("layers");
    // Every line, lit parts of the glass included, meets every colour in press order.
    int complete = 0;
    std::string seen;
    const auto lines = LinesThroughTheGlass();
    for (const auto& [bottom, top] : lines) {
        std::vector<int> met = Order(RunsAlong(bottom, top, colours));
        EXPECT_TRUE(std::is_sorted(met.begin(), met.end()) &&
                    std::adjacent_find(met.begin(), met.end()) == met.end())
            << "out of press order, from the bottom up: " << Str(RunsAlong(bottom, top, colours));
        if (met.size() == order.size()) ++complete;
        seen += Str(RunsAlong(bottom, top, colours)) + " ";
    }
    EXPECT_EQ(complete, int(lines.size()))
        << "lines that miss a colour; from the bottom up: " << seen;
}

}  // namespace
}  // namespace wb::test
