// Render components declared in data files: meshes by primitive, lathe or model path,
// particle settings by name, and a clear line for a bad value.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Builds scene objects from JSON text and checks what the render components read from it. Build
// parses the text, hands it to an ObjectBuilder on the default world and returns the first root,
// or null when parsing or building fails. The tests of good values then inspect components on that
// root or on objects found by name, while the test of bad values expects null and looks for the
// reason in the debug log. The component types must be registered before any text is built, which
// SetUp does for each test.
class RenderFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderComponents(); }
    // A parse error is raised with EXPECT because ASSERT cannot be used in a function that returns
    // a value; the null check after it then prevents the dereference. The name "test.json" given
    // to the builder is the source that error lines must mention.
    GameObject* Build(const std::string& json) {
        std::string err;
        auto v = Value::Parse(json, err);
        EXPECT_TRUE(v) << err;
        if (!v) return nullptr;
        std::vector<GameObject*> roots;
        ObjectBuilder b(World::Default(), "test.json", false);
        if (!b.BuildScene(*v, &roots) || roots.empty()) return nullptr;
        return roots[0];
    }
    test::SceneHarness h;
};

TEST_F(RenderFieldsTest, MeshesFromPrimitivesAndLathes) {
    GameObject* o = Build(R"([
      {"name": "Ball", "components": [{"type": "MeshFilter", "mesh": {"primitive": "sphere"}},
                                      {"type": "MeshRenderer", "materials": []}]},
      {"name": "Bowl", "components": [{"type": "MeshFilter",
          "mesh": {"lathe": [[0, 0], [0.5, 0], [0.6, 0.4]], "segments": 8}}]},
      {"name": "Box", "components": [{"type": "MeshFilter", "mesh": {"primitive": "box", "size": [1, 2, 3]}}]}
    ])");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<MeshFilter>()->sharedMesh, PrimitiveMesh(PrimitiveType::Sphere));
    auto bowl = GameObject::Find("Bowl")->GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_NE(bowl, nullptr);
    // The lathe repeats its first column to close the seam, so 3 profile points times 8 + 1
    // columns make 27 vertices.
    EXPECT_EQ(bowl->vertexCount(), 3u * 9u);
    Vector3 box = GameObject::Find("Box")->GetComponent<MeshFilter>()->sharedMesh->bounds().size();
    EXPECT_EQ(box, Vector3(1, 2, 3));
}

TEST_F(RenderFieldsTest, ParticleAndCameraSettingsByName) {
    GameObject* o = Build(R"([{"name": "Stream", "tag": "MainCamera", "components": [
      {"type": "ParticleSystem", "startLifetime": 1.45, "shape": "sphere", "simulationSpace": "world",
       "bursts": [[0, 30], {"time": 0.5, "count": 2}],
       "colorOverLifetime": [[1, [1, 1, 1, 0]], [0, "#ffffff"]]},
      {"type": "ParticleSystemRenderer", "renderMode": "stretch"},
      {"type": "Camera", "fieldOfView": 40, "clearFlags": "gradient", "renderingPath": 3}]}])");
    ASSERT_NE(o, nullptr);
    auto* ps = o->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->startLifetime, 1.45f);
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    // A burst may be written as a [time, count] pair or as an object with named fields, and both
    // forms end up in the same list in the order written.
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[1].count, 2);
    ASSERT_EQ(ps->colorOverLifetime.keys.size(), 2u);
    EXPECT_EQ(ps->colorOverLifetime.keys[0].time, 0);  // sorted by time
    EXPECT_EQ(ps->renderer()->renderMode, ParticleRenderMode::Stretch);
    auto* cam = o->GetComponent<Camera>();
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Gradient);
    // The text gives this setting as the number 3, so renumbering RenderingPath would change what
    // a data file selects.
    EXPECT_EQ(cam->renderingPath, int(RenderingPath::DeferredShading));
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(RenderFieldsTest, BadValuesNameTheFieldAndTheReason) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "MeshFilter", "mesh": {"primitive": "teapot"}})",
         "unknown primitive \"teapot\""},
        {R"({"type": "MeshFilter", "mesh": {"lathe": [[0, 0]]}})", "at least two"},
        {R"({"type": "MeshFilter", "mesh": "Models/NoSuchModel"})", "missing mesh"},
        {R"({"type": "ParticleSystem", "shape": "donut"})", "unknown value \"donut\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Emptied for each case, so that a message logged by an earlier one cannot satisfy the
        // checks below.
        Debug::Clear();
        // A case holds a single component; the object and the root array around it are added here.
        EXPECT_EQ(Build(std::string(R"([{"name": "X", "components": [)") + c.json + "]}]"),
                  nullptr);
        EXPECT_TRUE(Debug::Contains(c.expected));
        EXPECT_TRUE(Debug::Contains("test.json"));
    }
}

}  // namespace
}  // namespace wb
