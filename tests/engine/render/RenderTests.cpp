// The GL renderer drawing headless into real pixels: lit and transparent objects, camera
// children, keyword variants, global arrays, partial texture uploads and shader failures.
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/SmallDisk.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ShaderCatalog.h"

namespace wb::test {
namespace {

using RenderTest = RenderFixture;

// Draws small scenes through the real GL renderer and checks the pixels, upload counters, compiled
// variants and log lines that result. The RenderTest cases start from the fixture's camera and
// light, place objects, call Draw to refresh the pixel buffer and then sample it, with row 0 at
// the bottom. Expected colours are worked out by hand from the blending or shader inputs. The
// RenderFrames and RenderOff tests create their own render system instead, because they need other
// options, and let the harness run frames. Tests that need a GL context are skipped where none can
// be made.
TEST_F(RenderTest, LitRedSphereCoversTheCentreAndLeavesTheCorners) {
    Primitive(PrimitiveType::Sphere, {0, 0, 0}, MakeMaterial("Standard", Color(1, 0, 0)));
    Draw();
    Rgba c = Centre();
    EXPECT_GT(c.r, 100) << c;
    EXPECT_GT(c.r, 2 * c.g) << c;
    EXPECT_GT(c.r, 2 * c.b) << c;
    // A sphere one unit wide at 5 units covers only about 11 of the 64 pixels, so all four corners
    // keep the clear colour. The samples 3 pixels off centre used below still fall on the sphere.
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_TRUE(Near(At(x, y), kClear)) << At(x, y);
    // Lit: the side facing the light is brighter than the side away from it.
    EXPECT_GT(At(kSize / 2 - 3, kSize / 2 + 3).r, At(kSize / 2 + 3, kSize / 2 - 3).r + 20);
    // The picture is saved only when the variable names a folder; the checks do not depend on it.
    if (const char* dir = std::getenv("WB_RENDER_TEST_PNG"))
        system->SaveFrame(std::string(dir) + "/sphere.png");
}

TEST_F(RenderTest, TransparentObjectBlendsOverWhatIsBehind) {
    camera->backgroundColor = Color(0, 0, 0);
    Primitive(PrimitiveType::Quad, {0, 0, 1}, MakeMaterial("Unlit/Color", Color(1, 0, 0)))
        ->transform()
        .SetLocalScale({4, 4, 1});
    Primitive(PrimitiveType::Quad, {0, 0, 0},
              MakeMaterial("Unlit/Transparent", Color(0, 0, 1, 0.5f)));
    Draw();
    // Half blue over opaque red gives 0.5 of each. Pixel 20 lies left of the blue quad, which
    // covers about pixels 27 to 37, but still on the larger red one, so it stays pure red.
    EXPECT_TRUE(Near(Centre(), Color(0.5f, 0, 0.5f))) << Centre();
    EXPECT_TRUE(Near(At(20, kSize / 2), Color(1, 0, 0))) << At(20, kSize / 2);
}

TEST_F(RenderTest, TransparentObjectsDrawBackToFront) {
    camera->backgroundColor = Color(0, 0, 0);
    // Created near first: drawn in creation order, the far one would cover it.
    Primitive(PrimitiveType::Quad, {0, 0, 0},
              MakeMaterial("Unlit/Transparent", Color(0, 1, 0, 0.5f)));
    Primitive(PrimitiveType::Quad, {0, 0, 1},
              MakeMaterial("Unlit/Transparent", Color(1, 0, 0, 0.5f)));
    Draw();
    // Red goes first and leaves 0.5 red; green over it halves that to 0.25 and adds 0.5 green. The
    // opposite order would give (0.5, 0.25, 0).
    EXPECT_TRUE(Near(Centre(), Color(0.25f, 0.5f, 0))) << Centre();
}

// One mesh of two overlapping quads: blended, both layers show; with a depth prepass only
// the nearer surface is drawn.
TEST_F(RenderTest, DepthPrepassDrawsOnlyTheNearestSurfaceOfAMesh) {
    // The descriptor is copied and renamed before the prepass is switched on, so the stock shader
    // keeps its behaviour for the first half of the test.
    ShaderDescriptor nearest = *ShaderCatalog::Find("Unlit/Transparent");
    nearest.info.name = "Test/TransparentNearest";
    nearest.depthPrepass = true;
    ShaderCatalog::Add(nearest);
    auto layers = MeshGenerators::Quad({4, 4});
    // The vertex count is taken before the loop, as the array grows while it is being copied. It
    // is also the offset that makes the second set of indices point at the second layer.
    const size_t n = layers->positions.size();
    for (size_t i = 0; i < n; ++i)
        layers->positions.push_back(layers->positions[i] + Vector3(0, 0, 1));
    for (size_t i = 0, count = layers->indices.size(); i < count; ++i)
        layers->indices.push_back(layers->indices[i] + uint32_t(n));
    layers->normals.insert(layers->normals.end(), layers->normals.begin(), layers->normals.end());
    layers->uvs.insert(layers->uvs.end(), layers->uvs.begin(), layers->uvs.end());
    layers->colors.insert(layers->colors.end(), layers->colors.begin(), layers->colors.end());
    // Tangents are dropped rather than doubled, so no array of the old length is left beside the
    // longer ones.
    layers->tangents.clear();
    layers->MarkChanged();
    camera->backgroundColor = Color(0, 0, 0);
    GameObject* o = Primitive(PrimitiveType::Quad, {0, 0, 0},
                              MakeMaterial("Unlit/Transparent", Color(0, 0, 1, 0.5f)));
    o->GetComponent<MeshFilter>()->SetMesh(layers);
    Draw();
    // The far layer gives 0.5 blue and the near one halves that and adds 0.5, making 0.75. The
    // near layer comes first in the index list, so this also needs it not to hide the far one
    // through the depth buffer.
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 0.75f))) << "two layers blended " << Centre();
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(
        MakeMaterial("Test/TransparentNearest", Color(0, 0, 1, 0.5f)));
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 0.5f))) << "the near layer alone " << Centre();
}

TEST_F(RenderTest, CameraChildStaysInPlaceOnScreenWhenTheCameraTurns) {
    // An unlit material keeps the lamp's colour independent of the light, whose direction relative
    // to the camera changes when the camera turns.
    GameObject* lamp =
        Primitive(PrimitiveType::Cube, {1, 0.5f, 0}, MakeMaterial("Unlit/Color", Color(0, 1, 0)));
    lamp->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // The parent is set after the world position, and the checks at the end need the lamp to stay
    // where it was placed, in front of the camera.
    lamp->transform().SetParent(&camera->transform());
    Draw();
    // A copy is needed because the next Draw overwrites the pixel buffer.
    std::vector<uint8_t> before = pixels;
    Vector3 screenBefore = camera->WorldToScreenPoint(lamp->transform().position());
    camera->transform().SetRotation(Euler(15, 90, 0));
    Draw();
    EXPECT_NEAR(camera->WorldToScreenPoint(lamp->transform().position()).x, screenBefore.x, 1e-3f);
    // Counts colour bytes, not pixels, that moved by more than 2, which leaves room for rounding
    // in the rotated transforms.
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        differing += std::abs(int(pixels[i]) - int(before[i])) > 2;
    EXPECT_EQ(differing, 0);
    // And it is really on screen, right of and above the centre.
    EXPECT_TRUE(Near(At(int(screenBefore.x), int(screenBefore.y)), Color(0, 1, 0)));
    EXPECT_GT(screenBefore.x, kSize / 2);
}

TEST_F(RenderTest, KeywordSelectsAVariant) {
    auto mat = MakeMaterial("Unlit/Color", Color(1, 0, 0));
    GameObject* q = Primitive(PrimitiveType::Quad, {0, 0, 0}, mat);
    // PrimitiveMesh hands out a shared mesh, so the vertex colours go on a copy; writing to the
    // original would tint other quads too.
    auto mesh = std::make_shared<Mesh>(*PrimitiveMesh(PrimitiveType::Quad));
    mesh->colors.assign(mesh->vertexCount(), Color(0.5f, 1, 1, 1));
    mesh->MarkChanged();
    q->GetComponent<MeshFilter>()->SetMesh(mesh);
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(1, 0, 0))) << Centre();
    mat->EnableKeyword("VERTEX_COLOR");
    // Read after the keyword is enabled but before the draw, so the difference of one belongs to
    // the first draw with the new variant.
    int before = system->compiledVariants();
    Draw();
    // The vertex colour multiplies the material's red: (0.5, 1, 1) times (1, 0, 0) is (0.5, 0, 0).
    EXPECT_TRUE(Near(Centre(), Color(0.5f, 0, 0))) << Centre();
    EXPECT_EQ(system->compiledVariants(), before + 1);
    // The material's keyword is turned off first, so that only the global one can select the
    // variant in the next draw.
    mat->DisableKeyword("VERTEX_COLOR");
    Shader::EnableKeyword("VERTEX_COLOR");  // a global keyword selects it too
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(0.5f, 0, 0))) << Centre();
    Shader::DisableKeyword("VERTEX_COLOR");
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(1, 0, 0))) << Centre();
    EXPECT_EQ(system->compiledVariants(), before + 1);  // both variants compiled once
}

TEST_F(RenderTest, GlobalPropertiesAndArraysReachTheShaders) {
    auto mat = std::make_shared<Material>("Test/GlobalArrays");
    Primitive(PrimitiveType::Quad, {0, 0, 0}, mat);
    Shader::SetGlobalColor("_Fallback", Color(0, 1, 1));
    Draw();
    // Without USE_ARRAY the shader shows _Fallback, which the material does not set, so the colour
    // can only come from the global.
    EXPECT_TRUE(Near(Centre(), Color(0, 1, 1))) << Centre();
    std::vector<Vector4> palette(64, Vector4(0));
    std::vector<float> weights(64, 0);
    // Only the last of the 64 entries is filled, so an array uploaded short would show black
    // instead of (1, 0.5, 0) * 0.5 = (0.5, 0.25, 0).
    palette[63] = Vector4(1, 0.5f, 0, 1);
    weights[63] = 0.5f;
    Shader::SetGlobalVectorArray("_Palette", palette);
    Shader::SetGlobalFloatArray("_Weights", weights);
    Shader::SetGlobalInt("_Index", 63);
    Shader::EnableKeyword("USE_ARRAY");
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(0.5f, 0.25f, 0))) << Centre();
    // Entry 0 is zero in both arrays, so black shows that the index now comes from the material.
    mat->SetInt("_Index", 0);  // the material's own value wins over the global
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 0))) << Centre();
}

TEST_F(RenderTest, PaintedRowAppearsAfterUploadingThatRowAlone) {
    camera->backgroundColor = Color(0, 0, 0);
    auto tex = std::make_shared<Texture2D>(16, 16, Color(0, 0, 0, 1));
    // Point filtering keeps the painted row from blending into its neighbours, so the samples
    // below have exact colours.
    tex->filterMode = FilterMode::Point;
    auto mat = MakeMaterial("Unlit/Texture", Color(1, 1, 1));
    mat->SetMainTexture(tex);
    GameObject* q = Primitive(PrimitiveType::Quad, {0, 0, 0}, mat);
    // Fill the view: the quad spans 2 * 5 * tan(30 deg) units at 5 units.
    float span = 2 * 5 * std::tan(glm::radians(30.0f));
    q->transform().SetLocalScale({span, span, 1});
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 0))) << Centre();
    // At least the full 1024 bytes, since the first draw may upload other textures as well.
    EXPECT_EQ(system->uploadedTextureBytes() >= size_t(16 * 16 * 4), true);

    // Reset before painting, so that the count covers just the change: 64 bytes, against 1024 for
    // the whole texture.
    system->ResetUploadCounters();
    for (int x = 0; x < 16; ++x)
        tex->SetPixel(x, 8, Color(1, 1, 0));
    tex->Apply();
    Draw();
    EXPECT_EQ(system->uploadedTextureBytes(), size_t(16 * 4));  // one row of RGBA bytes
    // Row 8 of 16 covers rows 32..35 of the 64-pixel frame (row 0 at the bottom).
    EXPECT_TRUE(Near(At(10, 33), Color(1, 1, 0))) << At(10, 33);
    // Each texel covers 4 pixels, so pixel row 28 is texture row 7, just below the painted one.
    EXPECT_TRUE(Near(At(10, 28), Color(0, 0, 0))) << At(10, 28);
    system->ResetUploadCounters();
    Draw();
    EXPECT_EQ(system->uploadedTextureBytes(), 0u);  // nothing new: nothing sent
}

TEST_F(RenderTest, BrokenShaderLogsOnceAndDrawsTheErrorColour) {
    Debug::Clear();
    Primitive(PrimitiveType::Quad, {0, 0, 0}, std::make_shared<Material>("Test/Broken"));
    // Placed slightly behind the first quad, so the centre pixel belongs to the shader that fails
    // to compile, while the unknown name still has to be handled in the same frame.
    Primitive(PrimitiveType::Quad, {0.2f, 0, 0.1f}, std::make_shared<Material>("No/Such Shader"));
    Draw();
    // The second frame is what shows that a failure is not logged again each time it is drawn.
    Draw();
    EXPECT_TRUE(Near(Centre(), GlShaderCache::ErrorColor())) << Centre();
    EXPECT_EQ(Debug::Count("Shader \"Test/Broken\" []"), 1);
    EXPECT_TRUE(Debug::Contains("undefinedThing"));  // the driver's message
    EXPECT_EQ(Debug::Count("Shader \"No/Such Shader\""), 1);
}

TEST_F(RenderTest, ParticlesShowTheirTintColour) {
    camera->backgroundColor = Color(0, 0, 0);
    GameObject* o = GameObject::Create("Dust");
    auto* ps = o->AddComponent<ParticleSystem>();
    // With no speed, no emission rate and a point shape, the single emitted particle stays at the
    // origin. At size 3 it spans about 33 pixels, which covers the centre but not the corner.
    ps->startSpeed = 0;
    ps->startSize = 3;
    ps->rateOverTime = 0;
    ps->shape = ParticleShape::Point;
    ps->Emit(1);
    ps->renderer()->material()->SetColor("_TintColor", Color(0, 0.5f, 0, 1));
    Draw();
    Rgba c = Centre();
    // A green of 0.5 alone would be about 128, so the bound of 150 needs the particle shader to
    // brighten the tint.
    EXPECT_GT(c.g, 150) << c;
    EXPECT_LT(c.r, 10) << c;
    EXPECT_TRUE(Near(At(1, 1), Color(0, 0, 0)));
    // Works on the same material as before, so material() must keep returning the renderer's one
    // copy and not make a new one per call.
    ps->renderer()->material()->SetShader("Particles/Glow");
    ps->renderer()->material()->SetColor("_InnerColor", Color(1, 0, 0, 1));
    Draw();
    EXPECT_GT(Centre().r, 150) << Centre();
}

TEST_F(RenderTest, GradientBackgroundRunsFromBottomToTop) {
    camera->clearFlags = CameraClearFlags::Gradient;
    camera->gradientBottom = Color(1, 0, 0);
    camera->gradientTop = Color(0, 0, 1);
    Draw();
    EXPECT_GT(At(32, 1).r, 240);
    EXPECT_GT(At(32, kSize - 2).b, 240);
    // The middle row is about half red, close to 128; the margin of 6 covers the half-row offset
    // of the pixel centre and rounding.
    EXPECT_NEAR(At(32, 32).r, 128, 6);
}

TEST_F(RenderTest, VariantsAreCompiledWhenTheSceneLoadsNotDuringPlay) {
    auto plain = MakeMaterial("Unlit/Color", Color(1, 0, 0));
    auto tinted = MakeMaterial("Unlit/Color", Color(0, 1, 0));
    tinted->EnableKeyword("VERTEX_COLOR");
    Primitive(PrimitiveType::Cube, {-1, 0, 0}, plain);
    GameObject* hidden = Primitive(PrimitiveType::Cube, {1, 0, 0}, tinted);
    hidden->SetActive(false);  // shown later in play, like a pour effect
    int before = system->compiledVariants();
    system->SceneLoaded();  // what the application calls once a scene is built
    int loaded = system->compiledVariants();
    // A lower bound, because loading may compile variants beyond the two these materials need. The
    // inactive cube's variant must be among them, as the last check allows no further compile once
    // it is shown.
    EXPECT_GE(loaded, before + 2);
    Draw();
    hidden->SetActive(true);
    Draw();
    // The cube's front face starts about 6 pixels right of the centre, so 8 pixels lands on it.
    EXPECT_TRUE(Near(At(kSize / 2 + 8, kSize / 2), Color(0, 1, 0))) << At(kSize / 2 + 8, kSize / 2);
    EXPECT_EQ(system->compiledVariants(), loaded);
}

TEST(RenderFrames, AreWrittenEveryIntervalOfGameTime) {
    SceneHarness h;
    std::string dir = MakeTempDir() + "/frames";
    RenderOptions o;
    o.headless = true;
    o.width = 32;
    // Width and height differ so that a swap would be noticed; the pixel read at y = 40 exists
    // only in a picture taller than it is wide.
    o.height = 48;
    o.framesDir = dir;
    o.frameEverySeconds = 0.5;
    std::string error;
    auto system = RenderSystem::Create(o, &error);
    if (!system) GTEST_SKIP() << error;
    h.app().AddSystem(std::move(system));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0, 1, 0);
    h.RunFor(1.2);  // frames at 1/60 s, then at or after 0.5 s and 1.0 s
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "/frame_%05d.png", i);
        std::string err;
        auto png = Texture2D::LoadPng(dir + name, err);
        ASSERT_NE(png, nullptr) << name << ": " << err;
        EXPECT_EQ(png->width(), 32);
        EXPECT_EQ(png->height(), 48);
        EXPECT_EQ(png->GetPixel(5, 40), Color(0, 1, 0, 1));
    }
    // The next frame would be due at 1.5 s, after the run has ended.
    EXPECT_FALSE(std::filesystem::exists(dir + "/frame_00004.png"));
}

// A full disk: the frame that does not fit is reported once with the reason and leaves no
// partial file, the run knows it failed, and a requested picture is reported as not saved.
TEST(RenderFrames, AFullDiskIsReportedAndNoPartialFrameIsLeft) {
    SmallDisk disk;
    std::string why;
    if (!disk.Mount(512, &why)) GTEST_SKIP() << why;
    SceneHarness h;
    RenderOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 64;
    o.framesDir = disk.path() + "/frames";
    o.frameEverySeconds = 0.1;
    std::string error;
    auto created = RenderSystem::Create(o, &error);
    if (!created) GTEST_SKIP() << error;
    // The application takes ownership, so a plain pointer is kept for the checks. The cast holds
    // because RenderSystem::Create made the object.
    auto* system = static_cast<RenderSystem*>(h.app().AddSystem(std::move(created)));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0, 1, 0);
    // Frames fall due at the start and after 0.1 s and 0.2 s, and these must fit before the disk
    // is filled.
    h.RunFor(0.25);
    EXPECT_FALSE(system->frameWriteFailed());
    disk.Fill();
    // Several frames fall due in this half second, yet the failure may be logged only once.
    h.RunFor(0.5);
    EXPECT_TRUE(system->frameWriteFailed());
    EXPECT_EQ(Debug::Count("Render: cannot write"), 1);
    EXPECT_TRUE(Debug::Contains("No space left on device"));
    // Whatever is left in the folder must load as a complete PNG, both the early frames and
    // anything from the failed attempts.
    for (const auto& e : std::filesystem::directory_iterator(o.framesDir)) {
        std::string err;
        EXPECT_NE(Texture2D::LoadPng(e.path().string(), err), nullptr) << e.path() << ": " << err;
    }
    int answers = 0;
    // Starts as true so that only the callback can make the check for false pass.
    bool saved = true;
    ScreenCapture::Request(disk.path() + "/picture.png", [&](bool ok, const std::string&) {
        ++answers;
        saved = ok;
    });
    h.RunFrame();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(std::filesystem::exists(disk.path() + "/picture.png"));
}

TEST(RenderOff, DeclaresTheShadersAndDrawsNothing) {
    SceneHarness h;
    std::string folder = MakeTempDir();
    // The temporary stream closes at the end of this statement, so the description is complete on
    // disk before the render system reads the folder. The two shader sources it names are not
    // written, as nothing compiles them here.
    std::ofstream(folder + "/Only.shader.json")
        << R"({"name": "Test/OnlyDeclared", "vertex": "x.vert", "fragment": "x.frag",
               "renderQueue": 2450, "floats": {"_Depth": 0.25}})";
    RenderOptions o;
    o.renderingOff = true;
    o.shaderFolder = folder;
    std::string error;
    auto system = CreateRenderSystem(o, &error);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(dynamic_cast<RenderSystem*>(system.get()), nullptr);
    // Created after the system, since loading the folder is what declares the shader with its
    // default value and queue.
    Material m("Test/OnlyDeclared");
    EXPECT_TRUE(m.HasProperty("_Depth"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Depth"), 0.25f);
    EXPECT_EQ(RenderQueueOf(&m), 2450);
    h.app().AddSystem(std::move(system));
    h.RunFrames(2);
}

}  // namespace
}  // namespace wb::test
