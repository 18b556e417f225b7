// The cube section demo in its scene: a press on the machine places a small clipping cube
// on its surface, a drag grows it, presses elsewhere cut nothing.
#include "demos/CubeSectionExample.h"
#include "demos/MaxCamera.h"
#include "demos/SectionDemo.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Shader.h"
#include "engine/ui/RectTransform.h"
#include "tests/demos/DemoSceneTest.h"

namespace wb::test {
namespace {

// Plays mouse presses and drags on the machine in the Cube scene and reads the result from global
// shader values and from the hatched cube that marks the cut. The two must agree: the shader holds
// a radius, and the hatched cube's scale is twice that. Pixels are worked out from world positions
// through the camera, so the tests do not depend on fixed screen coordinates. A press starts a cut
// and switches the orbit camera off, and the release switches it on again. The last test checks
// the axis calculation alone, without a scene.
class CubeSectionTest : public DemoSceneTest {
protected:
    GameObject* Machine() { return Find("Models/Machine"); }
    GameObject* Hatched() { return Find("HatchedCube"); }
    Vector2 MachinePixel() { return ScreenOf(Machine()->transform().position()); }
    float Radius() { return Shader::GetGlobalFloat("_Radius"); }
    float HatchedScale() { return Hatched()->transform().localScale().x; }
    bool OrbitOn() { return Camera::main()->gameObject()->GetComponent<MaxCamera>()->enabled(); }
};

TEST_F(CubeSectionTest, TheFirstFrameShowsTheModelUncutThoughActivationSwitchedTheCubeOn) {
    // Load stops short of the first frame, which is the only moment when the keyword set by
    // activation can be seen.
    Load("Cube");
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_CUBE")) << "activation switches it on";
    Frames(1);
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_CUBE"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_FALSE(Hatched()->activeSelf());
    EXPECT_EQ(Shader::GetGlobalColor("_SectionColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(Shader::GetGlobalVector("_SectionDirY"), Vector4(0, 1, 0, 0));
}

TEST_F(CubeSectionTest, APickWithoutMovingLeavesTheSmallestCubeOnTheSurface) {
    Open("Cube");
    // Empties the log so that the count of "hit" below covers this press alone.
    Debug::Clear();
    const Vector2 p = MachinePixel();
    Press(p);
    EXPECT_EQ(Debug::Count("hit"), 1);
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_CUBE"));
    // The radius is half the cube's edge, so 0.05 here goes with a scale of 0.1 below.
    EXPECT_FLOAT_EQ(Radius(), 0.05f);
    EXPECT_TRUE(Hatched()->activeSelf());
    EXPECT_FLOAT_EQ(HatchedScale(), 0.1f);
    EXPECT_FALSE(OrbitOn()) << "the drag switches the orbit camera off";

    // The cube sits on the machine's front face, turned to it.
    const Transform& m = Machine()->transform();
    const Vector3 point = Vector3(Shader::GetGlobalVector("_SectionPoint"));
    // In the machine's own space the front face is at a fixed z, however the scene places or turns
    // the machine.
    const Vector3 local = m.InverseTransformPoint(point);
    EXPECT_NEAR(local.z, -0.65f, 1e-3f) << "on the face towards the camera";
    const Vector3 normal = Vector3(Shader::GetGlobalVector("_SectionPlane"));
    const Vector3 up = Vector3(Shader::GetGlobalVector("_SectionPlane2"));
    // For unit vectors a dot product of 1 means the same direction: the normal points out of the
    // face, against the machine's forward axis.
    EXPECT_NEAR(glm::dot(normal, -m.forward()), 1, 1e-4f);
    EXPECT_NEAR(glm::length(up), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(up, normal), 0, 1e-4f);
    EXPECT_NEAR(glm::length(Hatched()->transform().position() - point), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(Hatched()->transform().forward(), normal), 1, 1e-4f);

    Release(p);
    // Letting go hands the mouse back to the orbit camera but keeps the cut at its size.
    EXPECT_TRUE(OrbitOn());
    EXPECT_FLOAT_EQ(Radius(), 0.05f);
    EXPECT_FLOAT_EQ(HatchedScale(), 0.1f);
}

TEST_F(CubeSectionTest, ADragSetsTheCubeOnceItIsLongerThanThePickAndEachPickStartsAgain) {
    Open("Cube");
    // The number of pixels that make up a world length depends on depth, so the drag is scaled for
    // the machine's distance.
    const float distance = SectionDemo::CameraDistance(Machine()->transform());
    struct Case {
        float length, radius;
    };
    // In this order: the third pick starts again from 0.05 after the drag of 1.
    for (Case c : {Case{0.5f, 0.5f}, Case{1, 1}, Case{0.03f, 0.05f}, Case{0.05f, 0.05f}}) {
        SCOPED_TRACE(c.length);
        const Vector2 p = MachinePixel();
        // The factors 0.6 and 0.8 make a slanted drag of exactly the wanted length: 0.5 gives
        // (0.3, 0.4), and the root of 0.09 + 0.16 is 0.5. A drag measured along one axis only
        // would fail.
        Drag(p, PixelOffsetBy(p, distance, {c.length * 0.6f, c.length * 0.8f}));
        EXPECT_NEAR(Radius(), c.radius, 1e-3f);
        EXPECT_NEAR(HatchedScale(), 2 * c.radius, 2e-3f);
    }
}

TEST_F(CubeSectionTest, PressesOffTheModelOrOverAWidgetCutNothing) {
    Open("Cube");
    Press(ScreenOf({0, -0.56f, -2.5f}));  // the floor in front of the machine
    Release(ScreenOf({0, -0.56f, -2.5f}));
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_CUBE"));

    // The machine moved behind the scene menu: the menu takes the press.
    Rect menu = FindComponent<RectTransform>("DemoMenu/Canvas/SceneDropdown")->ScreenRect();
    Camera* cam = Camera::main();
    // Places the machine 7 units from the camera, exactly behind the middle of the menu.
    Machine()->transform().SetPosition(cam->ScreenToWorldPoint(Vector3(menu.center(), 7)));
    Press(menu.center());
    Release(menu.center());
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_CUBE"));
    // Shows that the machine really was under that pixel; otherwise the check above could pass
    // simply because the press missed it.
    Find("DemoMenu")->SetActive(false);
    Press(menu.center());
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_CUBE")) << "without the menu the same press cuts";
}

TEST_F(CubeSectionTest, OnlyClippingMaterialsOfTheModelLoseThePlaneKeyword) {
    Load("Cube");
    struct Part {
        const char* shader;
        bool keepsKeyword;
    };
    // The slash is part of the match: "CrossSection/" marks a clipping shader, while "Cross" and
    // "CrossSectionStandard" only look similar and must be left alone.
    const Part parts[] = {{"CrossSection/Standard", false},
                          {"CrossSection/Unlit", false},
                          {"Standard", true},
                          {"Cross", true},
                          {"CrossSectionStandard", true}};
    std::vector<std::shared_ptr<Material>> materials;
    for (const Part& part : parts) {
        GameObject* o = CreatePrimitive(PrimitiveType::Cube);
        // Only parts below the machine count as the model, so each cube is made its child.
        o->transform().SetParent(&Machine()->transform());
        auto m = std::make_shared<Material>(part.shader);
        m->EnableKeyword("CLIP_PLANE");
        // The renderer shares this material with the test, so a keyword removed through the
        // renderer shows up in the materials list.
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
        materials.push_back(m);
    }
    Frames(1);
    for (size_t i = 0; i < materials.size(); ++i)
        EXPECT_EQ(materials[i]->IsKeywordEnabled("CLIP_PLANE"), parts[i].keepsKeyword)
            << parts[i].shader;
}

TEST_F(CubeSectionTest, APickOnATopFaceStillCutsACubeNotASlab) {
    Open("Cube");
    // The identity rotation, with w first, turns the machine's top face straight up, so the normal
    // runs along the object's own up axis.
    Machine()->transform().SetRotation(Quaternion(1, 0, 0, 0));
    // The point is 0.65 above the centre, on the top face, and 0.3 to the side.
    Press(ScreenOf(Machine()->transform().position() + Vector3(0.3f, 0.65f, 0)));
    const Vector3 normal = Vector3(Shader::GetGlobalVector("_SectionPlane"));
    const Vector3 up = Vector3(Shader::GetGlobalVector("_SectionPlane2"));
    EXPECT_NEAR(normal.y, 1, 1e-4f);
    EXPECT_NEAR(glm::length(up), 1, 1e-4f) << "an up axis across the normal";
    EXPECT_NEAR(glm::dot(up, normal), 0, 1e-4f);
}

TEST(CubeUpAxis, IsAcrossTheNormalEvenWhereTheNormalRunsAlongTheObjectsUp) {
    const Vector3 up(0, 1, 0), forward(0, 0, 1);
    // The first two normals are parallel to up, where a cross product with up is zero and gives no
    // direction; forward is there to help in that case.
    for (Vector3 normal :
         {Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(0, 0, -1), Vector3(1, 0, 0)}) {
        const Vector3 axis = SectionDemo::CubeUpAxis(up, forward, normal);
        EXPECT_NEAR(glm::length(axis), 1, 1e-6f);
        EXPECT_NEAR(glm::dot(axis, normal), 0, 1e-6f);
    }
    // The order of the product fixes the sign: up (0, 1, 0) crossed with (0, 0, -1) is (-1, 0, 0),
    // and the reverse order would give (1, 0, 0).
    EXPECT_EQ(SectionDemo::CubeUpAxis(up, forward, Vector3(0, 0, -1)), Vector3(-1, 0, 0))
        << "across the object's up and the normal";
}

}  // namespace
}  // namespace wb::test
