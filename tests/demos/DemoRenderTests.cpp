// The cuts as the player sees them, drawn headless: the cube demo's hole shows the cut's cap
// colour where the machine's surface was, the pie's wedge opens and closes over the frames,
// and a tube shows the background through the vase.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "demos/DemoModel.h"
#include "demos/SectionDemo.h"
#include "demos/UserModel.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Shader.h"
#include "tests/demos/DemoSceneTest.h"
#include "tests/support/FailureFrames.h"
#include "tools/demo_art/GlbWriter.h"
#include "tools/demo_art/SampleModels.h"

namespace wb::test {
namespace {

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& o, const Rgb& p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

bool Near(const Rgb& p, const Color& c, int tolerance) {
    return std::abs(p.r - int(c.r * 255 + 0.5f)) <= tolerance &&
           std::abs(p.g - int(c.g * 255 + 0.5f)) <= tolerance &&
           std::abs(p.b - int(c.b * 255 + 0.5f)) <= tolerance;
}

class DemoRenderTest : public DemoSceneTest {
protected:
    static constexpr int kWidth = 270, kHeight = 480;
    DemoRenderTest() : DemoSceneTest(kWidth, kHeight) {}
    void SetUp() override {
        if (!render()) GTEST_SKIP() << "no GL context";
    }
    void TearDown() override {
        if (render()) failureFrames.KeepLastFrame(*render());
        failureFrames.SaveIfWanted();
    }
    // The pixel where `world` lands in the last frame drawn.
    Rgb At(const Vector3& world) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(render()->ReadPixels(rgba, w, h));
        Vector2 s = ScreenOf(world);
        int x = std::clamp(int(s.x), 0, w - 1), y = std::clamp(int(s.y), 0, h - 1);
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }

    FailureFrames failureFrames{"render-failures"};
};

const Color kHousingCap(0.95f, 0.55f, 0.15f);
const Color kCoreCap(1.0f, 0.9f, 0.45f);

bool HousingBlue(const Rgb& p) {
    return p.b > p.r + 40;
}

TEST_F(DemoRenderTest, TheCubesHoleShowsTheCapWhereTheMachinesSurfaceWas) {
    Open("Cube");
    const Transform& machine = Find("Models/Machine")->transform();
    const float distance = SectionDemo::CameraDistance(machine);
    const Vector2 p = ScreenOf(machine.position() + machine.right() * 0.45f);
    Drag(p, PixelOffsetBy(p, distance, {0.3f, 0.4f}));  // a cube of half edge 0.5
    const float r = Shader::GetGlobalFloat("_Radius");
    ASSERT_NEAR(r, 0.5f, 1e-3f);
    const Vector3 centre(Shader::GetGlobalVector("_SectionPoint"));
    // Points of the front face, inside the hole's opening and well outside it.
    std::vector<Vector3> hole;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            hole.push_back(centre + machine.right() * (0.25f * r * i) +
                           machine.up() * (0.25f * r * j));
    const Vector3 beside = centre - machine.right() * 1.2f;

    Find("HatchedCube")->SetActive(false);  // the caps alone
    Frames(1);
    int cap = 0, blue = 0;
    for (const Vector3& q : hole) {
        cap += Near(At(q), kHousingCap, 6);
        blue += HousingBlue(At(q));
    }
    EXPECT_EQ(blue, 0) << "no surface left in the hole";
    EXPECT_GE(cap, int(hole.size()) / 3) << "the cap shows between the machine's parts";
    EXPECT_TRUE(HousingBlue(At(beside))) << At(beside);

    Shader::DisableKeyword("CLIP_CUBE");
    Frames(1);
    blue = 0;
    for (const Vector3& q : hole)
        blue += HousingBlue(At(q));
    EXPECT_EQ(blue, int(hole.size())) << "uncut, the surface is whole there";
}

TEST_F(DemoRenderTest, ThePieWedgeOpensAndClosesOverTheFrames) {
    Open("Pie");
    for (const char* quad : {"PlaneQuad1", "PlaneQuad2"})
        Find(quad)->SetActive(false);  // the cut alone, without the planes' glass over it
    const Transform& planet = Find("Models/Planet")->transform();
    const Vector3 eye = Camera::main()->transform().position();
    // The crust's point nearest the camera: in the wedge for angles of about 120 to 300.
    const Vector3 nearest = planet.position() + glm::normalize(eye - planet.position()) * 1.19f;
    struct Moment {
        int frame;
        bool open;
    };
    int frame = 1;
    // Frame f shows an angle of 60 + f degrees (modulo 360).
    for (Moment m : {Moment{1, false}, Moment{40, false}, Moment{80, true}, Moment{200, true},
                     Moment{260, false}, Moment{330, false}, Moment{450, true}}) {
        Frames(m.frame - frame);
        frame = m.frame;
        SCOPED_TRACE("frame " + std::to_string(m.frame));
        Rgb p = At(nearest);
        if (m.open)
            EXPECT_TRUE(Near(p, kCoreCap, 6)) << "the core's cut " << p;
        else
            EXPECT_TRUE(p.g > p.r + 20 && p.g > p.b + 10) << "the green crust " << p;
    }
}

TEST_F(DemoRenderTest, ATubeShowsTheBackgroundThroughTheVase) {
    Open("Tubes");
    GameObject* vase = Find("Models/Vase");
    const Vector3 high = vase->transform().position() + Vector3(0, 0.55f, -0.7f);
    vase->SetActive(false);
    Frames(1);
    const Rgb background = At(high);
    vase->SetActive(true);
    Frames(1);
    const Rgb surface = At(high);
    EXPECT_FALSE(Near(
        surface, Color(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f), 10))
        << "the vase hides the background there: " << surface << " vs " << background;

    const Vector2 p = ScreenOf(high);
    Drag(p, PixelOffsetBy(p, SectionDemo::CameraDistance(vase->transform()), {0.3f, 0}));
    Frames(1);
    const Rgb through = At(high);
    EXPECT_TRUE(Near(through,
                     Color(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f), 3))
        << through << " vs the background " << background;
}

// A user's model in its own look: a cube cut into its front face shows the cap's colour in the
// hole and the model's own colour (its texture, vertex colours or base colour) beside it.
TEST_F(DemoRenderTest, AModelsOwnColourShowsBesideTheCapColour) {
    struct Look {
        const char* model;
        bool (*own)(const Rgb&);
    };
    const Look looks[] = {
        {"texture-png.glb", [](const Rgb& p) { return p.r > p.g + 60 && p.r > p.b + 60; }},
        {"vertex-colors.glb", [](const Rgb& p) { return p.g > p.r + 40 && p.g > p.b + 40; }},
        {"base-color.glb", [](const Rgb& p) { return p.r > p.g + 40 && p.b > p.g + 40; }},
    };
    TempFolder dir("wb-model-look");
    for (const Look& look : looks) {
        SCOPED_TRACE(look.model);
        const std::string file = dir.path() + "/" + look.model;
        ASSERT_TRUE(WriteFile(FindSampleModel(look.model).bytes, file));
        std::string error;
        ASSERT_TRUE(UserModel::Use(file, &error)) << error;
        Open("Cube");
        Find("HatchedCube")->SetActive(false);  // the caps alone
        const Transform& box = Find("Models/Machine")->transform();
        const Vector3 middle =
            Find("Models/Machine")->GetComponent<MeshFilter>()->sharedMesh->bounds().center;
        const float half = First<DemoModel>()->fitSize / 2;  // the fitted unit box's half edge
        const Vector3 front = box.TransformPoint(middle - Vector3(0, 0, half));
        Frames(1);
        EXPECT_TRUE(look.own(At(front))) << "uncut, the model's own colour " << At(front);
        const Vector2 p = ScreenOf(front);
        Drag(p, PixelOffsetBy(p, SectionDemo::CameraDistance(box), {0.3f, 0.4f}));
        Frames(1);
        const Vector3 centre(Shader::GetGlobalVector("_SectionPoint"));
        const Vector3 beside = centre - box.right() * (0.75f * half);
        EXPECT_TRUE(Near(At(centre), kHousingCap, 6)) << "the cap in the hole " << At(centre);
        EXPECT_TRUE(look.own(At(beside))) << "the model's colour beside it " << At(beside);
        UserModel::Forget();
    }
}

}  // namespace
}  // namespace wb::test
