// Level 3 as drawn: once the first colour has poured for a while, the lower glass shows that
// colour and the glass above the sand line (the top of the rising section box) does not.
#include "tests/game_look/GameLookTest.h"

namespace wb::test {
namespace {

class SandLookTest : public GameLookTest {
protected:
    static constexpr int kRows = 20;  // rows painted before the frame is read
    static constexpr int kPatch = 3;  // half-size of the sampled squares, pixels

    float SandTop() {
        const Transform& t = box().transform();
        return t.position().y + t.localScale().y / 2;
    }
    // Squares left and right of the bottle's axis at height y (the pour stream falls down
    // the axis itself).
    std::vector<Vector2> PatchesAt(float y) {
        Bounds glass = BoundsOf(bottle().gameObject());
        Vector3 axis(glass.center.x, y, glass.center.z);
        Vector3 side = CameraRight() * (glass.extents.x * 0.45f);
        return {ScreenOf(axis - side), ScreenOf(axis + side)};
    }
    float ShareOfHue(const Vector2& at, const Color& c) {
        return Share(at, kPatch, [&](const Pixel& p) { return HasHueOf(p, c); });
    }
};

TEST_F(SandLookTest, TheFirstColourShowsOnTheLowerGlassAndNotAboveTheSandLine) {
    OpenLevel(3);
    ChooseAndPlace("Bottle1");
    RunFor(1.0);  // the pouring tool is in place
    const Color colour = Widget("Canvas/SelectColor/Color1").color;
    const Bounds glass = BoundsOf(bottle().gameObject());
    const float bottom = glass.min().y;
    Draw("before");

    Click("Canvas/SelectColor/Color1");
    ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 3.0));
    int firstRow = bottle().EndY();
    ASSERT_TRUE(h.RunUntil([&] { return bottle().EndY() >= firstRow + kRows; }, 10.0));
    ASSERT_TRUE(game().IsAddLiquid()) << "the first colour stopped before " << kRows << " rows";
    const float sandTop = SandTop();
    ASSERT_GT(sandTop, bottom + 0.5f) << "the section box did not rise with the sand";
    Draw("poured");

    // Low on the glass: 40% of the way up the sand (its front, or its top face seen from
    // above, both in the sand's colour).
    float low = bottom + (sandTop - bottom) * 0.4f;
    // High: half way between the sand line and the top of the inner body.
    float high = sandTop + (BoundsOf(bottle().inside).max().y - sandTop) * 0.5f;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "left of the axis" : "right of the axis");
        Vector2 lowAt = PatchesAt(low)[side], highAt = PatchesAt(high)[side];
        ASSERT_TRUE(OnScreen(lowAt) && OnScreen(highAt));
        EXPECT_GE(ShareOfHue(lowAt, colour), 0.6f) << "low glass " << At(lowAt.x, lowAt.y);
        EXPECT_LE(ShareOfHue(highAt, colour), 0.2f) << "above the sand " << At(highAt.x, highAt.y);
    }
    // The same low places before the pour: the colour there is the sand's, not the glass's.
    ReadFrame("before");
    for (const Vector2& at : PatchesAt(low))
        EXPECT_LE(ShareOfHue(at, colour), 0.2f) << "low glass before " << At(at.x, at.y);
}

}  // namespace
}  // namespace wb::test
