// Materials and textures loaded by path: shared when loaded, fresh copies on request, and
// broken files giving none with a line naming them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Shader.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Loads materials and textures by path from a small asset tree kept with the tests, and checks
// what comes back through their own getters. The resource root is static state in Resources, so
// SetUp points it at the test tree before a test body runs and TearDown points it back at the main
// assets. Shader declarations, global properties and the Debug log are reached through static
// calls too, which is why a test that counts log lines clears them first.
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(WB_TEST_SOURCE_DIR) + "/tests/data/engine/assets");
    }
    void TearDown() override { Resources::SetRoot(std::string(WB_TEST_SOURCE_DIR) + "/assets"); }
    test::SceneHarness h;
};

TEST_F(MaterialTest, LoadedMaterialCarriesItsProperties) {
    auto m = Resources::Load<Material>("Materials/Glass");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader(), "Standard");
    EXPECT_EQ(m->color(), Color(0.5f, 0.75f, 1, 0.25f));
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color::FromBytes(255, 0, 0, 128));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.9f);
    EXPECT_TRUE(m->HasProperty("_Ray"));
    EXPECT_FALSE(m->HasProperty("_NotThere"));
    EXPECT_TRUE(m->IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_EQ(m->renderQueue, 3000);
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture()->width(), 4);
}

TEST_F(MaterialTest, LoadedResourcesAreSharedFreshCopiesAreNot) {
    auto a = Resources::Load<Material>("Materials/Glass");
    auto b = Resources::Load<Material>("Materials/Glass");
    EXPECT_EQ(a, b);
    a->SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(b->color(), Color(0, 1, 0, 1)) << "a change reaches every user";
    // LoadFresh gives the caller a texture of its own. The black texel written to it below must
    // not show in the shared one, which still reads white at 0,0.
    auto fresh = Resources::LoadFresh<Texture2D>("Textures/White");
    EXPECT_NE(fresh, Resources::Load<Texture2D>("Textures/White"));
    fresh->SetPixel(0, 0, Color(0, 0, 0, 1));
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/White")->GetPixel(0, 0), Color(1, 1, 1, 1));
}

TEST_F(MaterialTest, ShaderDeclarationsAnswerHasPropertyAndDefaults) {
    ShaderInfo info;
    info.name = "Test/Declared";
    info.colors["_SectionColor"] = Color(1, 0, 0, 1);
    info.ints["_Ray"] = 0;
    // The declaration comes before the material that names the shader. With nothing set on the
    // material, GetColor falls back to the declared red; after SetColor the material's own blue
    // wins.
    Shader::Declare(info);
    Material m("Test/Declared");
    EXPECT_TRUE(m.HasProperty("_SectionColor"));
    EXPECT_EQ(m.GetColor("_SectionColor"), Color(1, 0, 0, 1));
    m.SetColor("_SectionColor", Color(0, 0, 1, 1));
    EXPECT_EQ(m.GetColor("_SectionColor"), Color(0, 0, 1, 1));
}

TEST_F(MaterialTest, BrokenResourcesAreNoneWithOneLine) {
    struct Case {
        const char* path;
        // Picks which Load is called, Material or Texture2D.
        bool material;
        const char* reason;
    } cases[] = {
        {"Broken/NoShader", true, "\"shader\" must name a shader"},
        {"Broken/BadColor", true, "colors._Color"},
        {"Broken/Absent", true, "file not found"},
        {"Broken/HugeTexture", false, "1..8192"},
        {"Broken/Garbage", false, "Broken/Garbage"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        // Cleared for each case, so that the count of exactly one line below belongs to this load
        // alone.
        Debug::Clear();
        bool none = k.material ? Resources::Load<Material>(k.path) == nullptr
                               : Resources::Load<Texture2D>(k.path) == nullptr;
        EXPECT_TRUE(none);
        EXPECT_EQ(Debug::Lines().size(), 1u);
        // The emptiness test guards the failure message: with no line logged, Lines()[0] would
        // read past the end.
        EXPECT_TRUE(Debug::Contains(k.reason)) << (Debug::Lines().empty() ? "" : Debug::Lines()[0]);
    }
}

TEST_F(MaterialTest, GlobalPropertiesAndKeywords) {
    Shader::SetGlobalVector("_SectionCentre", {1, 2, 3, 0});
    // Of the 100 values passed, the first read back shows 64 kept; the rest are dropped without an
    // error.
    Shader::SetGlobalFloatArray("_Radiuses", std::vector<float>(100, 0.5f));
    Shader::EnableKeyword("CLIP_SPHERES");
    EXPECT_EQ(Shader::GetGlobalVector("_SectionCentre"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(Shader::GetGlobalFloatArray("_Radiuses").size(), 64u) << "arrays hold 64 at most";
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_SPHERES"));
    // The keyword is global, so switching it off also keeps it from staying on after this test.
    Shader::DisableKeyword("CLIP_SPHERES");
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_SPHERES"));
}

}  // namespace
}  // namespace wb
