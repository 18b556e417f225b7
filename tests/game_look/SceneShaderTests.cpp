// The game's scenes drawn headless with GL: every shader variant that a scene and its play
// need (the bottles, the inner bodies, the liquid, the effects) is compiled when the scene
// loads, without a shader error, and none is compiled later in play.
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

class SceneShaderTest : public GameSceneTest {
protected:
    void SetUp() override {
        RenderOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 96;
        if (PngDir()) o.width = 360, o.height = 640;  // frames worth looking at
        std::string error;
        auto made = RenderSystem::Create(o, &error);
        if (!made) GTEST_SKIP() << "no GL context: " << error;
        render = made.get();
        h.app().AddSystem(std::move(made));
    }
    // Lines of failed variants ("Shader "name" [keywords]: ...") and of broken shader files.
    static std::string ShaderErrors() {
        std::string out;
        for (const std::string& line : Debug::Lines()) {
            bool variant = line.find("Shader \"") != std::string::npos;
            bool file = line.rfind("Shaders: ", 0) == 0 && line.rfind("Shaders: compiled", 0) != 0;
            if (variant || file) out += line + "\n";
        }
        return out;
    }
    // WB_RENDER_TEST_PNG names a folder for the frames of the play, if set.
    static const char* PngDir() { return std::getenv("WB_RENDER_TEST_PNG"); }
    // Plays the part of a level that brings in the bottle and the first pour.
    void PlayFirstPour(int level) {
        PlaceBottleOfLevel(level);
        Click("Canvas/SelectColor/Color1");
        for (int second = 1; second <= 3; ++second) {
            RunFor(1);
            if (PngDir())
                render->SaveFrame(std::string(PngDir()) + "/level" + std::to_string(level) + "_" +
                                  std::to_string(second) + ".png");
        }
    }
    RenderSystem* render = nullptr;
};

TEST_F(SceneShaderTest, EverySceneCompilesWhatItsPlayDrawsWhenItLoads) {
    ASSERT_GE(SceneManager::SceneCount(), 5);  // the start screen and the four levels first
    Debug::Clear();
    h.LoadScene(0);
    EXPECT_GT(render->compiledVariants(), 0);
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        StoreLevel(level);
        h.LoadScene(level);
        const int atLoad = render->compiledVariants();
        PlayFirstPour(level);
        EXPECT_EQ(render->compiledVariants(), atLoad);
        EXPECT_GT(render->stats().drawCalls, 0);
    }
    EXPECT_EQ(ShaderErrors(), "");
}

}  // namespace
}  // namespace wb::test
