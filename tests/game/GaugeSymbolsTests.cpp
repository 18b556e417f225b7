// The colour gauges' symbols: each gauge carries the symbol of the palette entry it shows
// (level 1's cyan, blue and violet a heart, a plus and a moon; the red, orange and yellow
// of levels 2 and 3 a ring, a triangle and a square; level 4's scene colours the first
// three in the buttons' order), low inside its gauge, taking no pointer input; setting the
// interface up again leaves one symbol a gauge.
#include "engine/ui/RectTransform.h"
#include "tests/game/GameSceneTest.h"
#include "ui/GaugeSymbols.h"

namespace wb::test {
namespace {

struct SymbolCase {
    int level;
    std::vector<std::string> symbols;
};

class GaugeSymbolsTest : public GameSceneTest, public ::testing::WithParamInterface<SymbolCase> {};

void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

TEST_P(GaugeSymbolsTest, EachGaugeCarriesThePalettesSymbolLowInside) {
    const SymbolCase& c = GetParam();
    if (c.level == 1) AddPhysics();
    PlaceBottleOfLevel(c.level);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("gauge " + std::to_string(i + 1));
            GameObject* gauge = Find("Canvas/SelectColor/Color" + std::to_string(i + 1));
            ASSERT_EQ(CountChildren(gauge, GaugeSymbols::kChild), 1);
            Image& symbol = Widget("Canvas/SelectColor/Color" + std::to_string(i + 1) + "/Symbol");
            auto expected = Resources::Load<Sprite>("Sprits/GameUI/Icons/" + c.symbols[i]);
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(symbol.sprite, expected);
            EXPECT_FALSE(symbol.raycastTarget);
            const Rect g = gauge->GetComponent<RectTransform>()->ScreenRect();
            const Rect s = symbol.gameObject()->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GT(s.width, 0.0f);
            EXPECT_GE(s.x, g.x);
            EXPECT_LE(s.xMax(), g.xMax());
            EXPECT_GE(s.y, g.y);
            EXPECT_LE(s.yMax(), g.y + g.height / 2) << "in the gauge's lower half";
        }
        ui().Init();  // a second set-up keeps one symbol a gauge
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GaugeSymbolsTest,
    ::testing::Values(SymbolCase{1, {"SymbolHeart", "SymbolPlus", "SymbolMoon"}},
                      SymbolCase{2, {"SymbolRing", "SymbolTriangle", "SymbolSquare"}},
                      SymbolCase{3, {"SymbolRing", "SymbolTriangle", "SymbolSquare"}},
                      SymbolCase{4, {"SymbolRing", "SymbolTriangle", "SymbolSquare"}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace wb::test
