// Level 1's glass as drawn while three colours fill it: read up vertical lines through the
// glass, each pixel given the poured colour of nearest hue, a colour never shows above a
// later one (colour 1 only below colour 2's rows, colour 2 only below colour 3's) at any of
// the moments looked at, and once a colour has poured some rows it shows.
#include <sstream>

#include "tests/game_look/GameLookTest.h"

namespace wb::test {
namespace {

class SandOrderLookTest : public GameLookTest {
protected:
    static constexpr int kShortestRun = 3;  // pixels; shorter runs are grains or edges
    // The poured colours are strong; the empty glass over the sky is a pale blue close in
    // hue to colour 2, and far less saturated.
    static constexpr float kSandSaturation = 0.45f;

    // Colour indices of the runs met from the bottom of the glass up along a screen line.
    std::vector<int> RunsAlong(const Vector2& from, const Vector2& to, const Color* colours) {
        std::vector<int> runs;
        int current = -1, length = 0;
        int steps = std::max(1, int(to.y - from.y));
        for (int s = 0; s <= steps; ++s) {
            Vector2 p = from + (to - from) * (float(s) / float(steps));
            int c = NearestHue(At(int(p.x), int(p.y)), colours, 3, 14.0f, kSandSaturation);
            length = c == current ? length + 1 : 1;
            current = c;
            if (c >= 0 && length == kShortestRun && (runs.empty() || runs.back() != c))
                runs.push_back(c);
        }
        return runs;
    }
    static std::string Text(const std::vector<int>& runs) {
        std::ostringstream s;
        for (int r : runs)
            s << r + 1 << " ";
        return s.str();
    }
};

TEST_F(SandOrderLookTest, EachColourLiesBelowTheColoursPouredAfterIt) {
    AddPhysics();
    OpenLevel(1);
    StageLevelOne();
    const Color colours[3] = {Widget("Canvas/SelectColor/Color1").color,
                              Widget("Canvas/SelectColor/Color2").color,
                              Widget("Canvas/SelectColor/Color3").color};
    int looked = 0;
    for (int colour = 0; colour < 3 && !bottle().Enough(); ++colour) {
        Click("Canvas/SelectColor/Color" + std::to_string(colour + 1));
        int firstRow = bottle().EndY();
        for (int moment = 0; moment < 6 && !bottle().Enough(); ++moment) {
            RunFor(2.0);
            const std::string label =
                "colour" + std::to_string(colour + 1) + "-" + std::to_string(moment);
            Draw(label);
            ++looked;
            Bounds glass = BoundsOf(bottle().gameObject());
            for (float across :
                 {-0.3f, -0.2f, 0.2f, 0.3f}) {  // beside the stream, through the neck
                Vector3 x = glass.center + CameraRight() * (glass.extents.x * across);
                Vector2 bottom = ScreenOf({x.x, glass.min().y, x.z});
                Vector2 top = ScreenOf({x.x, glass.max().y, x.z});
                std::vector<int> runs = RunsAlong(bottom, top, colours);
                SCOPED_TRACE(label + ", line at " + std::to_string(across) + ": " + Text(runs));
                for (size_t i = 1; i < runs.size(); ++i)
                    EXPECT_GT(runs[i], runs[i - 1]) << "a colour above a later one";
                if (bottle().EndY() - firstRow > 30) {
                    EXPECT_FALSE(runs.empty() || runs.back() != colour)
                        << "the colour pouring does not show on top";
                }
            }
        }
        ASSERT_TRUE(h.RunUntil([&] { return !ui().ButtonLock() || bottle().Enough(); }, 20.0));
    }
    EXPECT_GE(looked, 12);
}

}  // namespace
}  // namespace wb::test
