// Camera conversions between pixels and the world, their agreement with the GL matrices,
// and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Places cameras in a fresh scene on a 720 x 1280 screen and compares their conversions with each
// other, with hand-worked positions and with the projection matrices, then checks the choice of
// main camera and the names of rendering paths. Screen points carry pixels in x and y and the
// distance ahead of the camera in z, so the centre of the view is (360, 640). The expected pixels
// in the tests depend on the size set before each one.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(720, 1280); }
    Camera* MakeCamera(const std::string& tag = "MainCamera") {
        GameObject* o = GameObject::Create("Camera");
        o->tag = tag;
        return o->AddComponent<Camera>();
    }
    test::SceneHarness h;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
    Camera* cam = MakeCamera();
    cam->transform().SetPosition({1, 2, -10});
    cam->transform().SetRotation(Euler(15, 30, 5));
    const Vector3 screens[] = {{360, 640, 10}, {0, 0, 1}, {720, 1280, 50}, {100, 900, 0.5f}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (const Vector3& s : screens) {
            Vector3 w = cam->ScreenToWorldPoint(s);
            // The tolerance grows with depth because float error does: 0.002 up to a depth of 1,
            // and 0.1 at a depth of 50.
            ExpectNear(cam->WorldToScreenPoint(w), s, 2e-3f * std::max(1.0f, s.z));
            // The pixel's ray passes through the same point.
            Ray r = cam->ScreenPointToRay(Vector2(s));
            Vector3 toPoint = w - r.origin;
            // For a unit direction the cross product's length is the point's distance from the
            // ray. It does not change with where along the ray the origin lies, so both
            // projections can share the check.
            EXPECT_LT(glm::length(glm::cross(toPoint, r.direction)), 1e-3f * std::max(1.0f, s.z));
        }
    }
}

TEST_F(CameraTest, LeftHandedAxesLandWhereAViewerExpects) {
    Camera* cam = MakeCamera();  // at the origin looking along +z
    Vector3 ahead = cam->WorldToScreenPoint({0, 0, 5});
    ExpectNear(ahead, {360, 640, 5}, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 360);  // +x is to the right
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 5}).y, 640);  // +y is up
    // Turned +90 about y the camera looks along +x.
    cam->transform().SetRotation(Euler(0, 90, 0));
    ExpectNear(cam->WorldToScreenPoint({5, 0, 0}), {360, 640, 5}, 1e-3f);
    // The top edge of the view is fieldOfView / 2 above the forward axis.
    cam->transform().SetRotation(Quaternion(1, 0, 0, 0));
    // The angle is the vertical one, so the screen's aspect plays no part. With 60 degrees, for
    // example, the edge at depth 5 would be 5 * tan(30) = 2.89 up, and must land on row 1280.
    float top = 5 * std::tan(glm::radians(cam->fieldOfView / 2));
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 5}).y, 1280, 1e-2f);
}

TEST_F(CameraTest, GlMatricesAgreeWithTheScreenConversion) {
    Camera* cam = MakeCamera();
    cam->transform().SetPosition({0, 1, -3});
    cam->transform().SetRotation(Euler(10, -20, 0));
    const Vector3 points[] = {{0, 0, 2}, {1, 2, 3}, {-2, 0.5f, 8}};
    for (const Vector3& p : points) {
        Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(p, 1);
        // Dividing by w gives GL's range of -1 to 1 on each axis. An x of 0 then maps to pixel 360
        // and an x of 0.5 to 540.
        Vector3 ndc = Vector3(clip) / clip.w;
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_NEAR((ndc.x + 1) / 2 * 720, s.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) / 2 * 1280, s.y, 1e-2f);
        // Depth strictly inside the range means that GL would not clip these points at the near or
        // far plane.
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    // A disabled component rules a camera out just as an inactive object does. The untagged camera
    // is still active, yet it does not step in.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->gameObject()->SetActive(true);
    // The first camera is active again when it is destroyed, so a null result shows that a
    // destroyed camera is forgotten at once, without a frame in between.
    World::Default().DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

TEST_F(CameraTest, RenderingPathNamesRoundTrip) {
    // The values start at -1, so the cast must cover a negative enumerator as well.
    for (int i = -1; i <= 3; ++i) {
        RenderingPath p = static_cast<RenderingPath>(i), back;
        // back has no value until the lookup succeeds, so a failure has to end the test before it
        // is compared.
        ASSERT_TRUE(RenderingPathFromName(RenderingPathName(p), back));
        EXPECT_EQ(back, p);
    }
    RenderingPath out;
    EXPECT_FALSE(RenderingPathFromName("Sideways", out));
}

}  // namespace
}  // namespace wb
