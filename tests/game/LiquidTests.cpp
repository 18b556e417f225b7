// Level 2 liquid: the layer list the bottle keeps, the rise of the poured layer, the end of
// the fill above 0.98, and the foam colour after a press.
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

// Every test starts on level 2 with Bottle3 already in place. PourStreamTest replaces that start
// with its own.
class LiquidTest : public GameSceneTest {
protected:
    void SetUp() override { PlaceLiquidBottle(); }
    // Kept apart from SetUp so that a test can open the level again halfway, as the foam test does
    // for each button.
    void PlaceLiquidBottle() {
        OpenLevel(2);
        ChooseAndPlace("Bottle3");
    }
    // Looked up on each call, so after the level is opened again it refers to the new bottle's
    // volume, not the old one.
    LiquidVolume& liquid() {
        LiquidVolume* lv = bottle().BottleLv();
        EXPECT_NE(lv, nullptr);
        return *lv;
    }
    std::vector<float> Amounts() {
        std::vector<float> out;
        for (const LiquidLayer& l : liquid().layers)
            out.push_back(l.amount);
        return out;
    }
    Image& Gauge(int i) { return Widget("Canvas/SelectColor/Color" + std::to_string(i)); }
    void Press(int i) { Click("Canvas/SelectColor/Color" + std::to_string(i)); }
};

TEST_F(LiquidTest, PlacementPutsTheLiquidRendererOnTheBodyAndSetsItUp) {
    GameObject* body = game().BigBottle()->transform().GetChild(0)->gameObject();
    EXPECT_EQ(body->GetComponent<LiquidVolume>(), &liquid());
    EXPECT_EQ(liquid().detail, LiquidDetail::MultipleLayersNoGlass);
    EXPECT_EQ(liquid().shape, LiquidShape::Cylinder);
    EXPECT_EQ(liquid().renderQueue, 3000);
    EXPECT_EQ(liquid().contactSurfaceSmoothing, 16.0f);
    EXPECT_EQ(liquid().bubblesAmount, 200);
    EXPECT_FALSE(liquid().smokeEnabled);
    ASSERT_EQ(liquid().pointLights.size(), 2u);
    // The second light starts still and has reached the first one's speed by 2.04 s, so it is
    // checked before and after the wait.
    EXPECT_EQ(liquid().pointLights[0].moveSpeed, 0.1f);
    EXPECT_EQ(liquid().pointLights[1].moveSpeed, 0.0f);
    RunFor(2.04);
    EXPECT_EQ(liquid().pointLights[1].moveSpeed, 0.1f);
    EXPECT_EQ(game().BigBottle()->transform().GetChild(2)->localScale(), Vector3(0.9f));
    EXPECT_FALSE(game().Cork()->activeSelf());
    EXPECT_FALSE(game().Lamp()->activeSelf());
}

TEST_F(LiquidTest, TheFirstLayerIsEmptyWithDensityOne) {
    bottle().AddLayer();
    ASSERT_EQ(liquid().layers.size(), 1u);
    EXPECT_EQ(liquid().layers[0].amount, 0.0f);
    EXPECT_EQ(liquid().layers[0].density, 1.0f);
    EXPECT_EQ(bottle().LimitLevel(), 0.0f);
    EXPECT_EQ(liquid().level, 0.0f);
}

TEST_F(LiquidTest, LayersStackAndTheNextLayerBeginsAboveTheEarlierOnes) {
    bottle().AddLayer();
    // The amount is written straight into the list to stand for a finished pour. The third layer
    // then begins at 0.2 + 0.3 = 0.5.
    liquid().layers.back().amount = 0.2f;
    bottle().AddLayer();
    liquid().layers.back().amount = 0.3f;
    bottle().AddLayer();
    EXPECT_EQ(Amounts(), (std::vector<float>{0.2f, 0.3f, 0.0f}));
    EXPECT_FLOAT_EQ(bottle().LimitLevel(), 0.5f);
    EXPECT_FLOAT_EQ(liquid().level, 0.5f);
    EXPECT_EQ(bottle().LaysCount(), 3);
    EXPECT_EQ(liquid().drawnLayers(), liquid().layers);  // the renderer took the list up
    EXPECT_EQ(liquid().layers[0].murkiness, 0.1f);
    EXPECT_EQ(liquid().layers[0].viscosity, 1.0f);
}

TEST_F(LiquidTest, TheLayerCountStopsAtSixteenWithFifteenLayersAndPouringGoesOn) {
    for (int i = 0; i < 20; ++i)
        bottle().AddLayer();
    // The count ends one ahead of the list: the sixteenth call still raises it but adds no layer,
    // and later calls change neither.
    EXPECT_EQ(bottle().LaysCount(), 16);
    EXPECT_EQ(liquid().layers.size(), 15u);
    game().SetIsAddLiquid(true);
    Steps(10);
    // Pouring goes into the last layer, empty until now: ten steps of 0.05 * 0.02 = 0.001 give
    // 0.01.
    EXPECT_NEAR(liquid().layers.back().amount, 10 * 0.05f * 0.02f, 1e-6f);
}

TEST_F(LiquidTest, APressPoursAfterOnePointSixSecondsAndTheLayerRisesEachStep) {
    Press(1);
    // The layer is there from the press on, still before any liquid flows.
    ASSERT_EQ(liquid().layers.size(), 1u);
    EXPECT_EQ(liquid().layers[0].color, Gauge(1).color);
    EXPECT_TRUE(game().MultipleParticle()->activeSelf());
    // 1.56 s and then 0.06 s more put one check on each side of the 1.6 s delay.
    RunFor(1.56);
    EXPECT_FALSE(game().IsAddLiquid());
    RunFor(0.06);
    ASSERT_TRUE(game().IsAddLiquid());
    // Read only once pouring has begun, since the run above may already have raised the layer; the
    // next step is measured against it.
    float amount = liquid().layers[0].amount;
    auto* stream = game().MultipleParticle()->GetComponent<ParticleSystem>();
    float lifetime = stream->startLifetime;
    Steps(1);
    EXPECT_FLOAT_EQ(liquid().layers[0].amount, amount + 0.05f * 0.02f);
    EXPECT_FLOAT_EQ(liquid().drawnLayers()[0].amount, liquid().layers[0].amount);
    // The drops live a little shorter with each step, which keeps their end near the rising
    // surface.
    EXPECT_FLOAT_EQ(stream->startLifetime, lifetime - 0.0008f);
}

TEST_F(LiquidTest, TheFillEndsOnlyAboveNinetyEightHundredths) {
    Press(1);
    ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 2.0));
    // Jumps to the limit instead of pouring for 980 steps. Rebuild then has the renderer take up
    // the list changed by hand.
    liquid().layers.back().amount = 0.98f;
    liquid().Rebuild();
    Steps(1);
    EXPECT_TRUE(game().IsAddLiquid());  // exactly 0.98 still rises
    EXPECT_GT(liquid().layers.back().amount, 0.98f);
    // The limit is tested before the layer rises: the last step found 0.98 and went on to 0.981,
    // and this one finds 0.981 and stops.
    Steps(1);
    EXPECT_FALSE(game().IsAddLiquid());
    EXPECT_FALSE(game().MultipleParticle()->activeSelf());
    EXPECT_FALSE(Find("Canvas/SelectColor")->activeSelf());
    RunFor(0.52);
    EXPECT_NEAR(game().WaterTube()->transform().position().y, 5.21f, 1e-4f);
}

TEST_F(LiquidTest, FoamTakesTheDarkenedColourOnePointSixSecondsAfterThePress) {
    const Color initial = liquid().foamColor;
    // Darkening takes 0.1 from each channel: red 0.05 would fall below zero and is held at 0,
    // green 0.5 gives 0.4 and blue 1 gives 0.9. Alpha 0.7 shows that the foam is made opaque.
    const Color chosen{0.05f, 0.5f, 1, 0.7f};
    for (int button : {1, 2, 3}) {
        SCOPED_TRACE(button);
        if (button > 1) PlaceLiquidBottle();  // a fresh level for each button
        // Set before the press, which takes its colour from the gauge.
        Gauge(button).color = chosen;
        Press(button);
        Color atPress = liquid().foamColor;
        // Button 2 gives the foam the plain colour at once; the other two leave it as it was until
        // the delay is over.
        if (button == 2)
            EXPECT_EQ(atPress, chosen);
        else
            EXPECT_EQ(atPress, initial);
        RunFor(1.56);
        EXPECT_EQ(liquid().foamColor, atPress);
        RunFor(0.06);
        EXPECT_NEAR(liquid().foamColor.r, 0.0f, 1e-6f);
        EXPECT_NEAR(liquid().foamColor.g, 0.4f, 1e-6f);
        EXPECT_NEAR(liquid().foamColor.b, 0.9f, 1e-6f);
        EXPECT_EQ(liquid().foamColor.a, 1.0f);
        EXPECT_EQ(liquid().foamThickness, 0.01f);
    }
}

// The stream, where it is: pressed while the tap still slides in, it moves in with the tap
// and sprays nothing beside the bottle; while it pours, its drops end at the liquid's
// surface as the liquid rises, never below the bottle's floor.
class PourStreamTest : public LiquidTest {
protected:
    // Returns right after the click, so a test can press a colour while the tap is still moving.
    void SetUp() override {
        OpenLevel(2);
        Click("Canvas/SelectBottle/Bottle3");
        RunFor(1.2);
        Click("Canvas/NextStep");  // the tap starts to slide in over 0.5 s
    }
    const std::vector<Particle>& Drops() {
        return game().MultipleParticle()->GetComponent<ParticleSystem>()->particles();
    }
    // Drops are turned into world positions so that they can be compared with the glass's world
    // box.
    Vector3 DropAt(const Particle& p) {
        return game().MultipleParticle()->GetComponent<ParticleSystem>()->WorldPosition(p);
    }
    // The glass's world box, and the height of the liquid's surface in it.
    Bounds Glass() { return bottle().gameObject()->GetComponent<Renderer>()->bounds(); }
    // The liquid spans the box from 5% to 95% of its height: level 0 lies at 0.05, level 0.5 at
    // the middle, level 1 at 0.95.
    float Surface() {
        Bounds g = Glass();
        return g.min().y + (0.05f + 0.9f * liquid().level) * g.size().y;
    }
};

TEST_F(PourStreamTest, DropsFallInsideTheGlassAndEndAtTheSurface) {
    Steps(2);  // pressed while the tap is still on its way
    Press(1);
    const Bounds glass = Glass();
    // Counts the drops looked at, so that a stream with no drops cannot pass.
    int checked = 0, colour = 1;
    // Looks every half second for at most 40 s, and stops early once the bottle is full.
    for (int moment = 1; moment <= 80 && liquid().level <= 0.98f; ++moment) {
        RunFor(0.5);
        if (!ui().ButtonLock() && colour < 3) Press(++colour);  // the next colour
        SCOPED_TRACE("at " + std::to_string(moment * 0.5) + " s");
        for (const Particle& p : Drops()) {
            Vector3 at = DropAt(p);
            ++checked;
            ASSERT_LE(std::abs(at.x - glass.center.x), 0.6f) << "beside the bottle";
            ASSERT_LE(std::abs(at.z - glass.center.z), 0.6f) << "beside the bottle";
            // The sideways limits above hold for every drop, even before and between pours; the
            // height limits count only while liquid is being added.
            if (!game().IsAddLiquid()) continue;
            ASSERT_GE(at.y, glass.min().y) << "below the bottle's floor";
            // Surface is worked out anew for each drop, as the level climbs; a drop may sink up to
            // 0.4 below it.
            ASSERT_GE(at.y, Surface() - 0.4f) << "under the surface at level " << liquid().level;
        }
    }
    EXPECT_GT(checked, 1000);
    // Shows that the drops were watched over nearly the whole rise, not just at a low level.
    EXPECT_GT(liquid().level, 0.9f);
}

}  // namespace
}  // namespace wb::test
