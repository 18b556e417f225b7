// Level 3 sand: one row on every sixth fixed step while sand pours, rows painted into the
// right texels, the end of the painting, and the section box rising with the sand.
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

class SandTest : public GameSceneTest {
protected:
    void SetUp() override {
        OpenLevel(3);
        ChooseAndPlace("Bottle1");
    }
    // Texture row of painted row y (repeat addressing).
    static int Row(int y) { return ((y % 256) + 256) % 256; }
    static const uint8_t* Texel(const Texture2D& t, int x, int row) { return t.PixelBytes(x, row); }
    static bool RowIs(const Texture2D& t, int row, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        for (int x = 0; x < t.width(); ++x) {
            const uint8_t* p = t.PixelBytes(x, row);
            if (p[0] != r || p[1] != g || p[2] != b || p[3] != a) return false;
        }
        return true;
    }
};

TEST_F(SandTest, PlacementStartsTheCursorInTheMiddleRowOfA256Mask) {
    EXPECT_EQ(bottle().StartY(), -128);
    EXPECT_EQ(bottle().EndY(), -127);
    ASSERT_NE(bottle().SandMask(), nullptr);
    EXPECT_EQ(bottle().SandMask()->width(), 256);
    EXPECT_TRUE(RowIs(*bottle().SandMask(), 128, 0, 0, 0, 255));
    EXPECT_TRUE(RowIs(*bottle().SandColors(), 128, 255, 255, 255, 255));
    // The star overlay samples the mask, the bottle body both textures.
    EXPECT_TRUE(bottle().Shining()->activeSelf());
    EXPECT_EQ(bottle().transform().localScale(), Vector3(0.9f));
}

TEST_F(SandTest, AColourChoiceThenThreeRowsPaintsItsAlphaThenPointSix) {
    bottle().SetTempColor({1, 0, 0, 1});
    bottle().StopAddSand({1, 0, 0, 1});
    for (int i = 0; i < 3; ++i)
        bottle().AddSand();
    const Texture2D& colours = *bottle().SandColors();
    const Texture2D& mask = *bottle().SandMask();
    EXPECT_TRUE(RowIs(colours, Row(-128), 255, 0, 0, 255));
    EXPECT_TRUE(RowIs(colours, Row(-127), 255, 0, 0, 153));
    EXPECT_TRUE(RowIs(colours, Row(-126), 255, 0, 0, 153));
    for (int y : {-128, -127, -126})
        EXPECT_TRUE(RowIs(mask, Row(y), 255, 255, 255, 255)) << y;
    EXPECT_TRUE(RowIs(mask, Row(-125), 0, 0, 0, 255));
    EXPECT_TRUE(RowIs(colours, Row(-125), 255, 255, 255, 255));
    EXPECT_EQ(bottle().StartY(), -125);
    EXPECT_EQ(bottle().EndY(), -124);
}

TEST_F(SandTest, ARowGoesInOnEverySixthFixedStepWhilePouring) {
    game().SetIsAddLiquid(true);
    std::vector<int> rowSteps;
    for (int step = 1; step <= 24; ++step) {
        int before = bottle().EndY();
        Steps(1);
        if (bottle().EndY() != before) rowSteps.push_back(step);
    }
    EXPECT_EQ(rowSteps, (std::vector<int>{6, 12, 18, 24}));
}

TEST_F(SandTest, SandTimeCarriesOverBetweenPours) {
    game().SetIsAddLiquid(true);
    Steps(3);
    game().SetIsAddLiquid(false);
    Steps(10);
    EXPECT_NEAR(game().SandTime(), 0.06f, 1e-6f);
    int before = bottle().EndY();
    game().SetIsAddLiquid(true);
    Steps(2);
    EXPECT_EQ(bottle().EndY(), before);
    Steps(1);  // the sixth pouring step overall
    EXPECT_EQ(bottle().EndY(), before + 1);
    EXPECT_EQ(game().SandTime(), 0.0f);
}

TEST_F(SandTest, The98thRowIsTheLastAndThe99thCallEndsTheFillingOnce) {
    GameObject* root = game().BigBottle();
    for (int call = 1; call <= 98; ++call)
        bottle().AddSand();
    EXPECT_FALSE(bottle().Enough());
    EXPECT_TRUE(RowIs(*bottle().SandMask(), 225, 255, 255, 255, 255));  // row -31
    EXPECT_TRUE(RowIs(*bottle().SandMask(), 226, 0, 0, 0, 255));
    EXPECT_EQ(CountChildren(root, "Pos"), 0);

    // The controller's own rhythm makes the 99th call and stops pouring on that step.
    game().SetIsAddLiquid(true);
    ASSERT_TRUE(h.RunUntil([&] { return bottle().Enough(); }, 1.0));
    EXPECT_FALSE(game().IsAddLiquid());
    EXPECT_TRUE(game().AllStop());
    EXPECT_EQ(CountChildren(root, "Pos"), 1);
    EXPECT_FALSE(box().Dragging());
    EXPECT_TRUE(box().Folow());
    auto maskAtEnd = bottle().SandMask()->data();
    RunFor(1.0);
    EXPECT_EQ(bottle().SandMask()->data(), maskAtEnd);
    EXPECT_EQ(CountChildren(root, "Pos"), 1);
    EXPECT_TRUE(bottle().Enough());
    // The pouring tool lifts to 6.21 in 0.5 s.
    EXPECT_NEAR(game().WaterTube()->transform().position().y, 6.21f, 1e-4f);
}

TEST_F(SandTest, InnerBodyTakesTheColourOfStopAddSandAtEachRow) {
    bottle().StopAddSand({0.2f, 0.4f, 0.6f, 1});
    bottle().AddSand();
    auto* renderer = bottle().inside->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material()->GetColor("_SectionColor"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(renderer->material()->GetColor("_EmissionColor"), Color(0.2f, 0.4f, 0.6f, 1));
}

// Level 1 ends its painting on the end test endY >= 103, made before a row is painted: the
// last row painted is 101 (230 rows), and row 102 stays unpainted. (A summary of the rule
// says row 102 and 231 rows; the end test decides, so this holds it to 101.)
TEST_F(GameSceneTest, LevelOnesLastPaintedRowIs101After230Rows) {
    PlaceBottleOfLevel(1);
    bottle().SetTempColor({0, 0, 1, 1});
    for (int call = 1; call <= 230; ++call)
        bottle().AddSand();
    EXPECT_FALSE(bottle().Enough());
    const Texture2D& mask = *bottle().SandMask();
    EXPECT_EQ(mask.PixelBytes(0, 101)[0], 255);  // row 101: painted
    EXPECT_EQ(mask.PixelBytes(0, 102)[0], 0);    // row 102: never
    bottle().AddSand();                          // the 231st call ends the painting
    EXPECT_TRUE(bottle().Enough());
    EXPECT_EQ(mask.PixelBytes(0, 102)[0], 0);
    EXPECT_EQ(bottle().EndY(), 103);
}

// A 255 x 255 mask from a small asset folder of its own.
TEST_F(GameSceneTest, AnOddMaskStartsAtRowMinus127AndLeavesItsLastColumn) {
    OpenLevel(3);
    Click("Canvas/SelectBottle/Bottle1");
    RunFor(1.2);
    std::string assets = Resources::Root();
    Resources::SetRoot(std::string(WB_TEST_SOURCE_DIR) + "/tests/data/game/odd_mask");
    Click("Canvas/NextStep");
    Resources::SetRoot(assets);
    EXPECT_EQ(bottle().StartY(), -127);
    bottle().AddSand();
    const Texture2D& mask = *bottle().SandMask();
    int row = 128;  // -127 mod 255
    for (int x = 0; x < 255; ++x)
        EXPECT_EQ(mask.PixelBytes(x, row)[0], x == 127 ? 0 : 255) << x;
}

}  // namespace
}  // namespace wb::test
