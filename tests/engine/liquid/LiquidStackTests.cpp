// The bands a layered liquid is drawn as: layers stacked by amount from the bottom, cut at
// the level or stretched up to it, the single-liquid details, and the band limit.
#include <gtest/gtest.h>

#include "engine/liquid/LiquidStack.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Checks how LiquidStack::Of turns a volume's layers and level into the bands that are drawn. Each
// test builds a LiquidVolume through the fixture, derives a stack from it and compares the band
// tops and looks. Tops are heights measured from the bottom, not thicknesses, so amounts 0.2 and
// 0.3 give tops 0.2 and 0.5. The stack follows the layers taken up at the last rebuild but the
// level as it stands now, which makes the order of edits, rebuild and level matter.
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

LiquidLayer Layer(float amount, const Color& c) {
    LiquidLayer l;
    l.amount = amount;
    l.color = c;
    return l;
}

class LiquidStackTest : public ::testing::Test {
protected:
    // A layered volume that took up `layers`, its level then set to `level`.
    LiquidVolume& Volume(std::vector<LiquidLayer> layers, float level,
                         LiquidDetail detail = LiquidDetail::MultipleLayersNoGlass) {
        auto* v = GameObject::Create("Liquid")->AddComponent<LiquidVolume>();
        v->detail = detail;
        v->layers = std::move(layers);
        // The rebuild takes up the layers and also sets the level to their sum. The level must
        // therefore be assigned afterwards, or the value asked for would be overwritten.
        v->Rebuild();
        v->level = level;
        return *v;
    }
    // Bands run from the bottom up, so the result is a rising list whose last entry is the surface
    // of the liquid.
    static std::vector<float> Tops(const LiquidStack& s) {
        std::vector<float> out;
        for (const LiquidBand& b : s.bands())
            out.push_back(b.top);
        return out;
    }
    test::SceneHarness h;
};

TEST_F(LiquidStackTest, LayersStackByAmountAndTheLevelCutsOrStretchesTheTop) {
    struct Case {
        const char* what;
        std::vector<float> amounts;
        float level;
        std::vector<float> tops;
    };
    // With amounts 0.2 and 0.3 the layers end at 0.2 and 0.5. Level 0.35 cuts the second to 0.35,
    // level 0.1 leaves only a part of the first, and level 0.8 stretches the second to 0.8. An
    // empty top layer takes that stretch instead: at 0.6 it fills 0.5 to 0.6, and at 0.5 it has no
    // height and gets no band. A level of 1.5 counts as 1, so 0.5 and 0.7 end at 0.5 and 1.
    const Case cases[] = {
        {"sum equals the level", {0.2f, 0.3f}, 0.5f, {0.2f, 0.5f}},
        {"level cuts the top layer", {0.2f, 0.3f}, 0.35f, {0.2f, 0.35f}},
        {"level below the first top", {0.2f, 0.3f}, 0.1f, {0.1f}},
        {"top layer reaches up to the level", {0.2f, 0.3f}, 0.8f, {0.2f, 0.8f}},
        {"empty middle layer shows nowhere", {0.2f, 0.0f, 0.3f}, 0.5f, {0.2f, 0.5f}},
        {"empty top layer is the one being poured", {0.2f, 0.3f, 0.0f}, 0.6f, {0.2f, 0.5f, 0.6f}},
        {"empty top layer at the level", {0.2f, 0.3f, 0.0f}, 0.5f, {0.2f, 0.5f}},
        {"negative amount counts as none", {-0.4f, 0.3f}, 0.3f, {0.3f}},
        {"level above one is full", {0.5f, 0.7f}, 1.5f, {0.5f, 1.0f}},
        {"no level, no liquid", {0.5f}, 0.0f, {}},
        {"no layers, no liquid", {}, 0.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LiquidLayer> layers;
        for (float a : c.amounts)
            layers.push_back(Layer(a, kRed));
        LiquidStack s = LiquidStack::Of(Volume(layers, c.level));
        std::vector<float> tops = Tops(s);
        // The sizes must match before the loop indexes both lists, so a mismatch ends the test
        // here.
        ASSERT_EQ(tops.size(), c.tops.size());
        for (size_t i = 0; i < tops.size(); ++i)
            EXPECT_FLOAT_EQ(tops[i], c.tops[i]) << i;
    }
}

TEST_F(LiquidStackTest, BandsKeepTheLookOfTheirLayerBottomFirst) {
    LiquidLayer murky = Layer(0.3f, kBlue);
    // Values unlike the first layer's show that each band carries its own layer's look and not one
    // shared by the stack.
    murky.murkiness = 0.7f;
    murky.bubblesOpacity = 0.4f;
    LiquidStack s = LiquidStack::Of(Volume({Layer(0.2f, kRed), murky}, 0.5f));
    ASSERT_EQ(s.bands().size(), 2u);
    EXPECT_EQ(s.bands()[0].color, kRed);
    EXPECT_EQ(s.bands()[1].color, kBlue);
    EXPECT_FLOAT_EQ(s.bands()[1].murkiness, 0.7f);
    EXPECT_FLOAT_EQ(s.bands()[1].bubblesOpacity, 0.4f);
}

TEST_F(LiquidStackTest, TheDrawnLayersCountNotTheEditedOnes) {
    LiquidVolume& v = Volume({Layer(0.2f, kRed), Layer(0.3f, kBlue)}, 0.5f);
    v.layers[0].amount = 0.4f;  // not yet taken up
    // The stack still shows 0.2 although the layer now says 0.4, because no rebuild has happened
    // since the edit.
    EXPECT_FLOAT_EQ(Tops(LiquidStack::Of(v))[0], 0.2f);
    // Switching the object off and on makes the volume rebuild. It then takes up 0.4, and the
    // second layer ends at 0.4 + 0.3 = 0.7.
    v.gameObject()->SetActive(false);
    v.gameObject()->SetActive(true);  // the rebuild also sets the level to the sum, 0.7
    std::vector<float> tops = Tops(LiquidStack::Of(v));
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_FLOAT_EQ(tops[0], 0.4f);
    EXPECT_FLOAT_EQ(tops[1], 0.7f);
}

TEST_F(LiquidStackTest, SingleLiquidIsOneBandInTheFirstLayersLookOrWater) {
    // The amounts add up to 0.5 but the single band reaches the level, 0.6: in this detail the
    // layers give the look and not the height.
    LiquidVolume& v =
        Volume({Layer(0.2f, kGreen), Layer(0.3f, kBlue)}, 0.6f, LiquidDetail::SingleLiquid);
    LiquidStack s = LiquidStack::Of(v);
    ASSERT_EQ(s.bands().size(), 1u);
    EXPECT_FLOAT_EQ(s.bands()[0].top, 0.6f);
    EXPECT_EQ(s.bands()[0].color, kGreen);
    // Without layers the layered detail draws nothing, whereas a single liquid still fills to its
    // level in the default colour.
    LiquidStack water = LiquidStack::Of(Volume({}, 0.4f, LiquidDetail::SingleLiquidNoGlass));
    ASSERT_EQ(water.bands().size(), 1u);
    EXPECT_EQ(water.bands()[0].color, LiquidStack::DefaultLiquidColor());
    EXPECT_FLOAT_EQ(water.bands()[0].top, 0.4f);
}

TEST_F(LiquidStackTest, MoreLayersThanBandsEndWithTheLastBandAtTheLevel) {
    // Twenty layers of 0.04 fill exactly to 0.8, so the level neither cuts nor stretches them and
    // only the band limit is at work.
    std::vector<LiquidLayer> layers(20, Layer(0.04f, kRed));
    // This is the layer that falls on the last band. The layers above it stay red, so a blue last
    // band shows that it keeps its own look while covering theirs.
    layers[LiquidStack::kMaxBands - 1].color = kBlue;
    LiquidStack s = LiquidStack::Of(Volume(layers, 0.8f));
    ASSERT_EQ(int(s.bands().size()), LiquidStack::kMaxBands);
    // The band before the last is not stretched: fifteen layers of 0.04 end at 0.6. The last band
    // then spans the remaining 0.2 up to the level.
    EXPECT_FLOAT_EQ(s.bands()[LiquidStack::kMaxBands - 2].top, 0.6f);
    EXPECT_FLOAT_EQ(s.bands().back().top, 0.8f);
    EXPECT_EQ(s.bands().back().color, kBlue);
}

}  // namespace
}  // namespace wb
