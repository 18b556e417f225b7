// The frame block in real pixels: each of the frame's values, and the global properties the
// block holds, reach a shader where the renderer puts them (a quad filling the view shows one
// value as its colour); a shader that declares a frame value outside the block is refused.
#include "tests/engine/render/RenderFixture.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"

namespace wb::test {
namespace {

// Checks values by colour: _Show picks what Test/FrameValues outputs, Draw renders a frame and
// Centre() reads the middle pixel back. SetUp gives the lights, clock, camera and globals distinct
// known values before anything is drawn, and the tests then change only the material or the
// globals. The expected colours are worked out by hand from the numbers in SetUp, so a value
// changed there must be changed in the table and in the test of changed globals too.
struct FrameValueCase {
    const char* name;
    int show;  // _Show of Test/FrameValues
    Color expected;
};

class FrameBlockTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Returning early from the base SetUp does not end this override, so without a system it
        // must stop here, before it uses the scene.
        if (!system) return;
        RenderSettings::ambientLight = Color(0.2f, 0.4f, 0.6f);
        sun = GameObject::Find("Sun")->GetComponent<Light>();
        sun->color = Color(0.3f, 0.5f, 0.7f);
        Time::time = 12.25;
        PointLight({0, 0, -4}, Color(0.1f, 0.2f, 0.3f), 3);  // the nearer: first
        PointLight({0, 0, 3}, Color(0.9f, 0.8f, 0.7f), 6);
        camera->clearFlags = CameraClearFlags::Gradient;
        camera->gradientTop = Color(0.2f, 0.8f, 0.4f);
        camera->gradientBottom = Color(0.6f, 0.2f, 0.0f);
        Shader::SetGlobalFloat("_Radius", 0.25f);
        Shader::SetGlobalInt("_centerCount", 3);
        // Only the last entry is non-zero, so an array cut short on its way to the shader would
        // show as black.
        std::vector<float> radii(Shader::kMaxArray, 0.0f);
        radii.back() = 0.5f;
        Shader::SetGlobalFloatArray("_Radiuses", radii);
        std::vector<Vector4> points(Shader::kMaxArray, Vector4(0));
        points.back() = Vector4(0.1f, 0.2f, 0.3f, 0);
        Shader::SetGlobalVectorArray("_centerPoints", points);
        Shader::SetGlobalVector("_SectionPlane2", Vector4(0.5f, 0.5f, 0.5f, 0));
        material = std::make_shared<Material>("Test/FrameValues");
        GameObject* q = Primitive(PrimitiveType::Quad, {0, 0, 0}, material);
        // The height seen at distance 5 with a 60 degree view angle: 2 * 5 * tan(30°), about 5.77.
        // The quad is one unit wide, so this scale makes it just fill the view.
        const float span = 2 * 5 * std::tan(glm::radians(30.0f));
        q->transform().SetLocalScale({span, span, 1});
    }
    static void PointLight(const Vector3& at, const Color& c, float range) {
        GameObject* o = GameObject::Create("Lamp");
        o->transform().SetPosition(at);
        Light* l = o->AddComponent<Light>();
        l->type = LightType::Point;
        l->color = c;
        l->range = range;
    }

    Light* sun = nullptr;
    std::shared_ptr<Material> material;
};

TEST_F(FrameBlockTest, EachValueReachesTheShaderWhereTheRendererPutsIt) {
    // Direction components run from -1 to 1 and a colour from 0 to 1, so each is halved and
    // shifted: -1 becomes 0, 0 becomes 0.5.
    const Vector3 toSun = -sun->transform().forward() * 0.5f + Vector3(0.5f);
    // Values too large for a colour are scaled or wrapped. The time 12.25 gives 12.25 / 20 =
    // 0.6125, then the fractions of 12.25 and 36.75; the count 3 shows as 0.75; the gradient's
    // middle is the mean of its two ends.
    const FrameValueCase cases[] = {
        {"ambient colour", 0, Color(0.2f, 0.4f, 0.6f)},
        {"light colour", 1, Color(0.3f, 0.5f, 0.7f)},
        {"light direction", 2, Color(toSun.x, toSun.y, toSun.z)},
        {"camera position", 3, Color(0.5f, 0.5f, 0.0f)},
        {"time (t / 20, t, 3t)", 4, Color(0.6125f, 0.25f, 0.75f)},
        {"point lights, nearest first", 5, Color(0.5f, 0.8f, 0.6f)},
        {"screen", 6, Color(0.5f, 0.5f, (1 + 1.0f / 64) / 2)},
        {"gradient", 7, Color(0.4f, 0.5f, 0.2f)},
        {"projection", 8, Color(0.25f / std::tan(glm::radians(30.0f)), 0, 0)},
        {"global numbers and the last entry of a float array", 9, Color(0.25f, 0.75f, 0.5f)},
        {"global vectors and the last entry of a vector array", 10, Color(0.6f, 0.7f, 0.8f)},
    };
    for (const FrameValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        material->SetInt("_Show", c.show);
        Draw();
        EXPECT_TRUE(Near(Centre(), c.expected)) << Centre();
    }
}

TEST_F(FrameBlockTest, ChangedGlobalsArriveTheNextFrame) {
    material->SetInt("_Show", 9);
    // This frame is drawn with _Radius at 0.25, so the next one must replace a value already in
    // use.
    Draw();
    Shader::SetGlobalFloat("_Radius", 1.0f);
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(1.0f, 0.75f, 0.5f))) << Centre();
    Shader::ResetGlobals();
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 0))) << "unset globals read zero: " << Centre();
}

TEST_F(FrameBlockTest, AFrameValueDeclaredOutsideTheBlockIsRefused) {
    // Empties the log so that the count below covers this draw alone.
    Debug::Clear();
    material->SetShader("Test/OutsideBlock");
    Draw();
    EXPECT_TRUE(Near(Centre(), GlShaderCache::ErrorColor())) << Centre();
    EXPECT_EQ(Debug::Count("Shader \"Test/OutsideBlock\" []"), 1);
    EXPECT_TRUE(Debug::Contains("wb_MatrixVP is declared outside the uniform block wb_Frame"));
}

}  // namespace
}  // namespace wb::test
