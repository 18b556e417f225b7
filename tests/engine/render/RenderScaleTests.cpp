// What keeps a phone's frames coming: the 3D view's render scale (a fixed scale as given,
// and the automatic one that follows the frame times into the band of frame rates it aims
// for and stays there, never under its floor; drawn, a scaled 3D view that still fills the
// frame under an interface drawn at full resolution), and a scene's shader variants compiled
// one a frame rather than all at its load.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderScale.h"
#include "engine/render/gl/GlShaderCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace wb::test {
namespace {

// Feeds `seconds` of frames that each take frameTime(scale) seconds.
template <typename FrameTime>
void Feed(RenderScale& s, double seconds, FrameTime frameTime) {
    for (double t = 0; t < seconds;) {
        const double dt = frameTime(s.value());
        s.AddFrame(dt);
        t += dt;
    }
}

TEST(RenderScaleTest, AFixedScaleIsClampedAndNeverMoves) {
    struct Case {
        float given, kept;
    } cases[] = {{0.75f, 0.75f}, {2, 1}, {0.01f, 0.1f}, {NAN, 1}};
    for (const Case& c : cases) {
        RenderScale s = RenderScale::Fixed(c.given);
        Feed(s, 5, [](float) { return 0.2; });  // slow frames
        EXPECT_FLOAT_EQ(s.value(), c.kept) << c.given;
        EXPECT_FALSE(s.automatic());
    }
}

// Pixel-bound frames: their time goes with the pixels drawn, the square of the scale.
TEST(RenderScaleTest, PixelBoundFramesSettleInTheAimedBandWithoutSwinging) {
    for (double fpsAtFullSize : {10.0, 20.0, 30.0}) {
        RenderScale s = RenderScale::Automatic(0.1f);
        auto frame = [&](float scale) { return scale * scale / fpsAtFullSize; };
        Feed(s, 10, frame);
        const float settled = s.value();
        const double fps = 1 / frame(settled);
        EXPECT_GE(fps, RenderScale::kSlowFps) << fpsAtFullSize;
        EXPECT_LE(fps, RenderScale::kFastFps * 1.25) << fpsAtFullSize;
        Feed(s, 10, frame);
        EXPECT_FLOAT_EQ(s.value(), settled) << "it keeps swinging at " << fpsAtFullSize;
    }
}

TEST(RenderScaleTest, NeverGoesUnderItsFloorAndComesBackWhenFramesAreFastAgain) {
    RenderScale s = RenderScale::Automatic(0.5f);
    Feed(s, 10, [](float scale) { return scale * scale / 4; });  // 16 frames/s at the floor
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    Feed(s, 10, [](float) { return 1.0 / 60; });  // vsync-bound: there is room
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
}

// Frames held back by something else than the pixels (the CPU, a compositor copying the
// canvas): a step down that gains nothing is undone, and the view stays sharp.
TEST(RenderScaleTest, FramesThatTheScaleDoesNotSpeedUpKeepTheFullScale) {
    RenderScale s = RenderScale::Automatic();
    double sharp = 0, total = 0;
    for (; total < 30; total += 1.0 / 25) {
        s.AddFrame(1.0 / 25);
        if (s.value() == 1.0f) sharp += 1.0 / 25;
    }
    EXPECT_GT(sharp / total, 0.9) << "at full scale " << sharp << " s of " << total;
}

TEST(RenderScaleTest, FramesOfALoadingSceneAndSteadyRatesChangeNothing) {
    RenderScale s = RenderScale::Automatic();
    Feed(s, 10, [](float) { return 0.5; });  // a scene loading: each frame over the outlier limit
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    s.Reset();  // a scene has loaded: its first second compiles shaders
    Feed(s, RenderScale::kWarmUpSeconds * 0.9, [](float) { return 0.1; });
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    Feed(s, 10, [](float) { return 1.0 / 45; });  // within the band
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
}

class RenderScaleDrawTest : public RenderFixture {
protected:
    void Use(const RenderScale& scale, bool spreadPrewarm = false, bool parallel = false) {
        system->Shutdown();
        RenderOptions o;
        o.headless = true;
        o.width = o.height = kSize;
        o.renderScale = scale;
        o.spreadPrewarm = spreadPrewarm;
        o.parallelCompile = parallel;
        o.prewarmMaterials = "";
        std::string error;
        system = RenderSystem::Create(o, &error);
        ASSERT_TRUE(system) << error;
    }
    void UseScale(float scale) { Use(RenderScale::Fixed(scale)); }
};

// Hidden objects of three shaders (nothing is drawn, so nothing compiles on first draw).
TEST_F(RenderScaleDrawTest, SpreadPrewarmingCompilesOneVariantAFrameUntilAllAreThere) {
    auto countAfterLoad = [&](bool spread) {
        Use(RenderScale::Fixed(1), spread);
        for (const char* shader : {"Unlit/Color", "Standard", "Unlit/Texture"})
            Primitive(PrimitiveType::Cube, {0, 0, 0}, MakeMaterial(shader, Color(1, 0, 0)))
                ->SetActive(false);
        const int before = system->compiledVariants();
        system->SceneLoaded();
        return system->compiledVariants() - before;
    };
    const int atOnce = countAfterLoad(false);
    ASSERT_GE(atOnce, 3);
    EXPECT_EQ(countAfterLoad(true), 0) << "queued, not compiled at the load";
    int frames = 0, compiled = system->compiledVariants();
    const int goal = compiled + atOnce;
    while (compiled < goal && frames < 50) {
        system->Render();
        EXPECT_LE(system->compiledVariants() - compiled, 1) << "one a frame at the most";
        compiled = system->compiledVariants();
        ++frames;
    }
    EXPECT_EQ(compiled, goal);
    EXPECT_GE(frames, atOnce);
}

// Where the GL compiles in parallel, the spread prewarm starts a few variants at a time and
// finishes them as the GL is done: every variant comes, none twice, without an error, and an
// object shown before its variant is done is drawn in its own colour all the same.
TEST_F(RenderScaleDrawTest, CompilingAheadBringsEveryVariantAndDrawsWhatIsShown) {
    for (const char* shader : {"Standard", "Unlit/Texture", "Transparent/Diffuse"})
        Primitive(PrimitiveType::Cube, {0, 0, 0}, MakeMaterial(shader, Color(0, 0, 1)))
            ->SetActive(false);
    Primitive(PrimitiveType::Sphere, {0, 0, 0}, MakeMaterial("Unlit/Color", Color(1, 0, 0)));
    Use(RenderScale::Fixed(1));
    int before = system->compiledVariants();
    system->SceneLoaded();
    const int all = system->compiledVariants() - before;  // what a load compiles at once
    ASSERT_GE(all, 4);

    Use(RenderScale::Fixed(1), true, true);
    ASSERT_TRUE(system->compilesAhead());
    before = system->compiledVariants();
    Debug::Clear();
    system->SceneLoaded();
    EXPECT_EQ(system->compiledVariants(), before) << "queued, not compiled at the load";
    system->Render();  // starts compiles ahead, the sphere's among them, and draws it
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(1, 0, 0))) << "the sphere, drawn before its turn " << Centre();
    for (int frame = 0; frame < 600 && system->compiledVariants() < before + all; ++frame)
        system->Render();
    for (int frame = 0; frame < 10; ++frame)
        system->Render();
    EXPECT_EQ(system->compiledVariants(), before + all) << "every variant, each once";
    EXPECT_EQ(Debug::Count("Shader \""), 0) << "no variant failed";
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(1, 0, 0))) << Centre();
}

// The cache itself, told when a compile is done by the GL (where it can) or by counting
// frames: a variant begun is compiling until it is done, then there, the same program that
// Get gives; one asked for before it is done is given at once (waiting); an unknown shader
// is the error program, reported once.
TEST_F(RenderScaleDrawTest, AVariantCompiledAheadIsThereOnceDoneOrWhenFirstAskedFor) {
    for (bool askTheGl : {true, false}) {
        SCOPED_TRACE(askTheGl ? "the GL says when" : "frames counted");
        GlShaderCache cache(!GlIsDesktop());
        cache.UseParallelCompile(true, askTheGl);
        Debug::Clear();
        const int base = cache.compiledVariants();  // the error program
        EXPECT_TRUE(cache.Begin("Unlit/Color", {}));
        EXPECT_FALSE(cache.Begin("Unlit/Color", {})) << "begun twice";
        EXPECT_TRUE(cache.Compiling("Unlit/Color", {}));
        EXPECT_EQ(cache.compiledVariants(), base);
        int frames = 0;
        while (cache.FinishReady() > 0 && frames < 1000)
            ++frames;
        EXPECT_FALSE(cache.Compiling("Unlit/Color", {}));
        EXPECT_EQ(cache.compiledVariants(), base + 1);
        GlProgram* done = cache.Get("Unlit/Color", {});
        ASSERT_NE(done, nullptr);
        EXPECT_FALSE(done->isError);
        EXPECT_EQ(cache.compiledVariants(), base + 1) << "compiled again";

        EXPECT_TRUE(cache.Begin("Standard", {}));
        GlProgram* now = cache.Get("Standard", {});  // drawn before it is done
        ASSERT_NE(now, nullptr);
        EXPECT_FALSE(now->isError);
        EXPECT_FALSE(cache.Compiling("Standard", {}));
        EXPECT_EQ(cache.FinishReady(), 0);

        EXPECT_TRUE(cache.Begin("No/Such", {}));
        EXPECT_EQ(cache.Get("No/Such", {}), cache.Error());
        EXPECT_EQ(Debug::Count("Shader \"No/Such\""), 1);
    }
}

TEST_F(RenderScaleDrawTest, AHalfScaleViewFillsTheFrameUnderAFullResolutionInterface) {
    UseScale(0.5f);
    Primitive(PrimitiveType::Sphere, {0, 0, 0}, MakeMaterial("Unlit/Color", Color(1, 0, 0)));
    // The interface: one column of pixels, x = 3, drawn by an overlay pass.
    int overlayWidth = 0;
    int pass = RenderSystem::AddOverlayPass([&](const RenderSystem::OverlayTarget& t) {
        overlayWidth = t.width;
        glEnable(GL_SCISSOR_TEST);
        glScissor(3, 0, 1, t.height);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Draw();
    RenderSystem::RemoveOverlayPass(pass);
    EXPECT_FLOAT_EQ(system->renderScale(), 0.5f);
    EXPECT_EQ(overlayWidth, kSize);
    EXPECT_GT(Centre().r, 200) << "the sphere in the middle of the frame " << Centre();
    EXPECT_TRUE(Near(At(kSize - 2, kSize - 2), kClear)) << "the background reaches the top right";
    EXPECT_TRUE(Near(At(3, 20), Color(0, 1, 0, 1))) << At(3, 20);
    EXPECT_FALSE(Near(At(2, 20), Color(0, 1, 0, 1), 60)) << "the interface is one pixel wide";
    EXPECT_FALSE(Near(At(4, 20), Color(0, 1, 0, 1), 60)) << "the interface is one pixel wide";
}

}  // namespace
}  // namespace wb::test
