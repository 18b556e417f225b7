// A damaged shared include (Common/Frame.glsl, which every shader and the renderer's own
// programs paste) must not stop the frame: what cannot be compiled is drawn in the error
// colour or left out, each program says so once in the log, and no GL error is raised.
#include "tests/engine/render/RenderFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/DebugLines.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace wb::test {
namespace {

class DamagedShaderTest : public RenderFixture {
protected:
    void SetUp() override {
        // The game's shaders in a folder of their own, with the shared include broken.
        assets = MakeTempDir("wb-damaged-shaders");
        const char* source = std::getenv("WB_SOURCE_DIR");
        fs::copy(std::string(source ? source : ".") + "/assets/Shaders", assets + "/Shaders",
                 fs::copy_options::recursive);
        std::ofstream(assets + "/Shaders/Common/Frame.glsl", std::ios::trunc)
            << "#error this include is damaged\n";
        Resources::SetRoot(assets);
        Debug::Clear();
        RenderFixture::SetUp();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        std::error_code ec;
        fs::remove_all(assets, ec);
    }
    std::string assets;
};

TEST_F(DamagedShaderTest, AFrameIsStillDrawnAndEachProgramIsReportedOnce) {
    camera->clearFlags = CameraClearFlags::Gradient;
    camera->gradientBottom = Color(1, 0, 0);
    camera->gradientTop = Color(0, 1, 0);
    Primitive(PrimitiveType::Cube, {0, 0, 0}, MakeMaterial("Unlit/Color", Color(0, 1, 0)));
    GameObject* dust = GameObject::Create("Dust");
    auto* ps = dust->AddComponent<ParticleSystem>();
    ps->startSpeed = 0;
    ps->rateOverTime = 0;
    ps->Emit(3);
    DebugLines::SetVisible(true);
    DebugLines::DrawLine({-3, 1.5f, 0}, {3, 1.5f, 0}, Color(1, 1, 0), 10);
    DebugLines::DrawLine({-3, -1.5f, 0}, {3, -1.5f, 0}, Color(1, 1, 0), 10, false);
    for (int frame = 0; frame < 3; ++frame)
        Draw();
    EXPECT_TRUE(Near(Centre(), GlShaderCache::ErrorColor())) << Centre();
    // Without its gradient the background is the camera's plain colour.
    EXPECT_TRUE(Near(At(1, 1), kClear)) << At(1, 1);
    EXPECT_TRUE(Near(At(1, kSize - 2), kClear)) << At(1, kSize - 2);
    for (const char* program : {"Hidden/Gradient", "Hidden/DebugLines", "Unlit/Color"}) {
        SCOPED_TRACE(program);
        EXPECT_EQ(Debug::Count(std::string("Shader \"") + program + "\""), 1);
    }
    EXPECT_TRUE(Debug::Contains("this include is damaged"));
}

}  // namespace
}  // namespace wb::test
