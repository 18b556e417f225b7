// The orbit camera on the demos' main camera: its pivot, orbiting, zooming and easing, and
// which presses start a pan.
#include <algorithm>
#include <cmath>

#include "demos/MaxCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/resources/Shader.h"
#include "engine/ui/RectTransform.h"
#include "tests/demos/DemoSceneTest.h"

namespace wb::test {
namespace {

class MaxCameraTest : public DemoSceneTest {
protected:
    // Dereferenced unchecked, so the open scene must have a main camera that carries the
    // component, which Paint's does not.
    MaxCamera& Orbit() { return *Camera::main()->gameObject()->GetComponent<MaxCamera>(); }
    Vector3 Pivot() { return Orbit().target->transform().position(); }
    // A point of the floor near the bottom of the view, clear of the models.
    Vector2 FloorPixel() { return ScreenOf({-1.6f, -1.3f, -3.5f}); }
};

TEST(MaxCameraClampAngle, BringsBackOneTurnThenClamps) {
    struct Case {
        float angle, min, max, result;
    };
    // A single turn is taken off before clamping: 370 becomes 10, while 725 loses 360 once and
    // stays at 365. Exactly 360 and -360 are kept, so only angles beyond a full turn are brought
    // back.
    const Case cases[] = {{370, -80, 80, 10},       {-370, -80, 80, -10},
                          {100, -80, 80, 80},       {-100, -80, 80, -80},
                          {725, -1000, 1000, 365},  {360, -1000, 1000, 360},
                          {-360, -1000, 1000, -360}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MaxCamera::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
}

TEST_F(MaxCameraTest, WithoutAPivotItMakesCamTargetItsDistanceInFront) {
    Open("Paint");  // a scene without an orbit camera
    GameObject* cam = GameObject::Create("Orbiting");
    cam->transform().SetPosition({1, 2, 3});
    cam->transform().SetRotation(Euler(20, 40, 0));
    auto* orbit = cam->AddComponent<MaxCamera>();  // distance 5
    // No frame has run since AddComponent, so the pivot and the angles must be set up while the
    // component is being added.
    ASSERT_TRUE(orbit->target);
    EXPECT_EQ(orbit->target->name, "Cam Target");
    const Vector3 expected = Vector3(1, 2, 3) + cam->transform().forward() * 5.0f;
    EXPECT_NEAR(glm::length(orbit->target->transform().position() - expected), 0, 1e-5f);
    EXPECT_NEAR(orbit->distance, 5, 1e-5f);
    // xDeg is the turn about the y axis and yDeg the pitch about the x axis, hence 40 and 20 from
    // Euler(20, 40, 0).
    EXPECT_NEAR(orbit->xDeg(), 40, 1e-3f);
    EXPECT_NEAR(orbit->yDeg(), 20, 1e-3f);
}

// A camera looking up has a negative pitch; switching the orbit off and on (as every
// section drag does) and orbiting sideways keeps it looking up, not at the mirrored pitch.
TEST_F(MaxCameraTest, SwitchedBackOnACameraLookingUpKeepsItsPitch) {
    Open("Paint");  // a scene without an orbit camera, and nothing to keep above
    GameObject* cam = GameObject::Create("Orbiting");
    cam->transform().SetRotation(Euler(-25, 30, 0));
    auto* orbit = cam->AddComponent<MaxCamera>();
    EXPECT_NEAR(orbit->yDeg(), -25, 1e-3f);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        orbit->SetEnabled(false);
        orbit->SetEnabled(true);
        EXPECT_NEAR(orbit->yDeg(), -25, 1e-3f);
        Press({300, 600}, 1);
        for (int i = 1; i <= 5; ++i)
            MoveTo({300.0f + 4.0f * float(i), 600});
        Release({320, 600}, 1);
        Frames(180);
        const Vector3 forward = cam->transform().forward();
        EXPECT_NEAR(glm::degrees(std::asin(forward.y)), 25, 0.05f) << "still looking up";
    }
}

// Orbiting down as far as the limits allow, then zooming out, the eye stays above the floor,
// so the floor is seen from above and a press on the model still reaches it and cuts.
TEST_F(MaxCameraTest, TheOrbitKeepsTheEyeAboveTheFloorAndPressesStillReachTheModel) {
    Open("Cube");
    const float floor = Find("Floor")->transform().position().y;
    const Transform& eye = Camera::main()->transform();
    float lowest = eye.position().y;
    const Vector2 sky = ScreenOf({0, 4, 0});
    Press(sky, 1);
    for (int i = 1; i <= 40; ++i) {  // the pointer up: the camera sinks
        MoveTo(sky + Vector2(3.0f * float(i), 12.0f * float(i)));
        lowest = std::min(lowest, eye.position().y);
    }
    Release(sky + Vector2(120, 480), 1);
    for (int i = 0; i < 120; ++i) {
        if (i < 20) InputInjector::Scroll(-2);  // zooming out from low down
        Frames(1);
        lowest = std::min(lowest, eye.position().y);
    }
    EXPECT_NEAR(Orbit().currentDistance(), Orbit().maxDistance, 0.05f) << "zoomed out";
    EXPECT_GT(lowest, floor + 0.45f) << "the eye stayed above the floor";
    EXPECT_LT(eye.position().y, floor + 1.0f) << "as low as it may go";
    EXPECT_GT(eye.forward().y, 0) << "looking up at the pivot from low down";

    GameObject* machine = Find("Models/Machine");
    Debug::Clear();
    Press(ScreenOf(machine->transform().position()));
    EXPECT_EQ(Debug::Count("hit"), 1) << "the press reached the model";
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_CUBE")) << "and cut it";
}

TEST_F(MaxCameraTest, ASecondaryDragOrbitsByTheSpeedsAndThePressFrameChangesNothing) {
    Open("Spheres");
    const float before = Orbit().xDeg();
    const Vector2 sky = ScreenOf({0, 4, 0});
    Press(sky, 1);
    EXPECT_FLOAT_EQ(Orbit().xDeg(), before);
    // Positions are absolute, each 10 pixels beyond the last, so the ten frames add up to 100
    // pixels.
    for (int i = 1; i <= 10; ++i)
        MoveTo(sky + Vector2(10.0f * float(i), 0));
    // 100 pixels are 10 of "Mouse X", at 200 x 0.02 degrees each.
    EXPECT_NEAR(Orbit().xDeg(), before + 40, 1e-3f);
    Release(sky + Vector2(100, 0), 1);
    // The camera eases towards its angles, so it is given time to settle before its real rotation
    // is compared.
    Frames(120);
    const Vector3 toPivot = Pivot() - Camera::main()->transform().position();
    EXPECT_NEAR(glm::length(toPivot), Orbit().currentDistance(), 1e-3f) << "still round the pivot";
    // The target angle may pass 360, so it is reduced first: 350 + 40 would be compared as 30.
    EXPECT_NEAR(Camera::main()->transform().eulerAngles().y, std::fmod(before + 40, 360.0f), 0.5f);
}

TEST_F(MaxCameraTest, TheDistanceEasesTowardsTheZoomedOneWithoutFurtherInput) {
    Open("Spheres");
    InputInjector::Scroll(2);
    Frames(1);
    // Read after the scroll has been seen and then held fixed, since no more input comes to change
    // it.
    const float desired = Orbit().desiredDistance();
    EXPECT_LT(desired, Orbit().distance);
    for (int i = 0; i < 30; ++i) {
        const float before = Orbit().currentDistance();
        Frames(1);
        const float step = Time::deltaTime * Orbit().zoomDampening;
        // Each frame covers the same share of the gap that is left, not of the whole way: with a
        // share of 0.1, a gap of 1 shrinks to 0.9 and then to 0.81.
        EXPECT_NEAR(Orbit().currentDistance(), before + (desired - before) * step, 1e-4f);
    }
    Frames(240);
    EXPECT_NEAR(Orbit().currentDistance(), desired, 1e-3f);
}

TEST_F(MaxCameraTest, OnlyAPressOnSceneryOutsideTheMaskStartsAPan) {
    Open("Spheres");
    const Vector3 pivot = Pivot();
    const Vector2 grid = ScreenOf(Find("Models/Grid")->transform().position());
    Drag(grid, grid + Vector2(0, 80));  // the grid is in the mask: no pan
    EXPECT_FALSE(Orbit().dragging());
    EXPECT_EQ(Pivot(), pivot);

    // Pressed and moved by hand rather than with Drag, so that the state can be checked while the
    // button is still down.
    const Vector2 floor = FloorPixel();
    Press(floor);
    EXPECT_TRUE(Orbit().dragging());
    for (int i = 1; i <= 5; ++i)
        MoveTo(floor + Vector2(0, 16.0f * float(i)));
    EXPECT_GT(glm::length(Pivot() - pivot), 0.2f);
    EXPECT_NEAR(Pivot().y, pivot.y, 1e-5f) << "across the ground";
    Release(floor + Vector2(0, 80));
    EXPECT_FALSE(Orbit().dragging());
}

TEST_F(MaxCameraTest, APressOverAWidgetStartsNoPan) {
    Open("Spheres");
    // The scene menu laid over the floor.
    auto* menu = FindComponent<RectTransform>("DemoMenu/Canvas/SceneDropdown");
    menu->SetScreenPosition(FloorPixel() + Vector2(-100, 30));
    // Makes sure the press below really lands on the menu; if it missed, a pan would say nothing
    // about widgets.
    ASSERT_TRUE(menu->ContainsScreenPoint(FloorPixel()));
    const Vector3 pivot = Pivot();
    Drag(FloorPixel(), FloorPixel() + Vector2(0, 80));
    EXPECT_EQ(Pivot(), pivot);
    // The counterpart of the check above: the same pixel starts a pan once the menu is inactive,
    // so it was the widget that held the press back and not the choice of pixel.
    Find("DemoMenu")->SetActive(false);
    Press(FloorPixel());
    EXPECT_TRUE(Orbit().dragging()) << "the same press without the menu pans";
}

}  // namespace
}  // namespace wb::test
