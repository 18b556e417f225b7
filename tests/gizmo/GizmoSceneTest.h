// Fixture of the gizmo's scene tests: the real gizmo scene of assets/ on a headless
// application with physics, input (pointer events on 3D objects through the main camera)
// and the user interface's input, driven by injected pointer events as a person would.
// Frames last 1/60 s unless given; the fixture waits half a second after opening the
// scene, so that a test's first press is not taken for the second of a double press.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "gizmo/Gizmo.h"
#include "gizmo/Hover.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {

class GizmoSceneTest : public ::testing::Test {
protected:
    static constexpr int kPrimary = 0, kSecondary = 1;
    static constexpr const char* kMovers[] = {"xAxis",   "yAxis",   "zAxis",
                                              "xyPlane", "xzPlane", "yzPlane"};
    static constexpr const char* kRotators[] = {"xyRotate", "xzRotate", "yzRotate", "sphereRotate"};

    explicit GizmoSceneTest(double frameLength = 1.0 / 60.0);

    // Opens the gizmo scene (found by name in the scene list) and runs `settle` seconds.
    void Open(double settle = 0.5);

    Gizmo& gizmo();
    Camera& camera();
    GameObject* GizmoObject();
    // A handle child of the gizmo by name ("xAxis", "sphereRotate", ...).
    GameObject* Handle(const std::string& name);
    Hover& HoverOf(const std::string& handle);
    bool Shown(const std::string& handle);

    // A pixel whose pointer ray hits `handle` first (see PixelOnHandle), or nullopt.
    std::optional<Vector2> PixelOn(const std::string& handle);
    // Where the pointer ray through `pixel` meets the gizmo's handles, if it does.
    std::optional<RaycastHit> HitAt(const Vector2& pixel);
    Vector2 ScreenOf(const Vector3& world);

    // Injected input; each runs the frame in which it takes effect.
    void Press(int button, const Vector2& pixel);
    void PressBoth(const Vector2& pixel);  // secondary and primary in one frame
    void MoveTo(const Vector2& pixel);
    void Release(int button, const Vector2& pixel);
    // Press on `from`, move to `to` in `steps` frames, keep the button down.
    void DragTo(const Vector2& from, const Vector2& to, int steps = 4);
    // The mode the gizmo shows: true when the rings and sphere show.
    bool RotateMode();
    void SwitchToRotateMode();

    static int CountRoots(const std::string& name);
    static bool Finite(const Vector3& v);
    static bool Finite(const Quaternion& q);

    SceneHarness h;
    Vector2 pointer_{0, 0};
};

inline std::string Str(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

}  // namespace wb::test
