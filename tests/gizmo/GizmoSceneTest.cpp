/*
 * Builds the application the gizmo tests run on and turns their steps into injected pointer input
 * followed by frames. A test opens the scene, asks for a pixel on a handle, then presses, moves
 * and releases there. The input calls run their own frame, so the gizmo's state can be checked as
 * soon as they return. Lookups go through the active gizmo on each call, so nothing found earlier
 * is kept between them.
 */
#include "tests/gizmo/GizmoSceneTest.h"

#include <cmath>
#include <vector>

#include "demos/DemoComponents.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UiInputSystem.h"
#include "gizmo/GizmoComponents.h"
#include "gizmo/HandlePixel.h"

namespace wb::test {

// The types are registered and the links installed before any scene is loaded, because the scene's
// components are built from them. The pointer events come from the input system, so that system
// has to be added before they can be linked.
GizmoSceneTest::GizmoSceneTest(double frameLength) : h(frameLength) {
    RegisterEngineComponents();
    RegisterGizmoComponents();
    RegisterDemoComponents();  // the scene carries the demos' menu
    InstallEngineLinks();
    h.app().AddSystem(std::make_unique<PhysicsSystem>());
    auto* input = static_cast<InputSystem*>(h.app().AddSystem(std::make_unique<InputSystem>()));
    LinkPointerEvents(input->pointerEvents());
    h.app().AddSystem(std::make_unique<UiInputSystem>());
}

void GizmoSceneTest::Open(double settle) {
    int index = SceneManager::FindBuildIndex("Gizmo");
    ASSERT_GE(index, 0) << "the gizmo scene is in the scene list";
    h.LoadScene(index);
    h.RunFrame();  // its components start
    // A failed ASSERT returns from this function only, and the calling test runs on.
    ASSERT_NE(GizmoObject(), nullptr);
    if (settle > 0) h.RunFor(settle);
}

// Takes the first gizmo met among the active components. A deactivated one is not found, so a test
// that hides the gizmo must keep its own pointer to it.
GameObject* GizmoSceneTest::GizmoObject() {
    Gizmo* g = nullptr;
    World::Default().ForEachActiveComponent([&](Component& c) {
        if (!g) g = dynamic_cast<Gizmo*>(&c);
    });
    return g ? g->gameObject() : nullptr;
}

Gizmo& GizmoSceneTest::gizmo() {
    GameObject* o = GizmoObject();
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<Gizmo>();
}

Camera& GizmoSceneTest::camera() {
    Camera* c = Camera::main();
    EXPECT_NE(c, nullptr);
    return *c;
}

GameObject* GizmoSceneTest::Handle(const std::string& name) {
    Transform* t = gizmo().transform().Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? t->gameObject() : nullptr;
}

Hover& GizmoSceneTest::HoverOf(const std::string& handle) {
    return *Handle(handle)->GetComponent<Hover>();
}

bool GizmoSceneTest::Shown(const std::string& handle) {
    return Handle(handle)->activeInHierarchy();
}

// The gizmo's layer value serves as the ray's layer mask, so other layers do not count; the ray
// ends after 1000 units.
std::optional<RaycastHit> GizmoSceneTest::HitAt(const Vector2& pixel) {
    RaycastHit hit;
    if (!Physics::Raycast(camera().ScreenPointToRay(pixel), hit, 1000, gizmo().layer))
        return std::nullopt;
    return hit;
}

Vector2 GizmoSceneTest::ScreenOf(const Vector3& world) {
    return Vector2(camera().WorldToScreenPoint(world));
}

std::optional<Vector2> GizmoSceneTest::PixelOn(const std::string& name) {
    Collider* handle = Handle(name)->GetComponent<Collider>();
    return handle ? PixelOnHandle(*handle, camera(), gizmo().layer) : std::nullopt;
}

void GizmoSceneTest::Press(int button, const Vector2& pixel) {
    pointer_ = pixel;
    InputInjector::Press(button, pixel);
    h.RunFrame();
}

// Both presses are queued before the single frame, so the gizmo meets them together, the secondary
// one first.
void GizmoSceneTest::PressBoth(const Vector2& pixel) {
    pointer_ = pixel;
    InputInjector::Press(kSecondary, pixel);
    InputInjector::Press(kPrimary, pixel);
    h.RunFrame();
}

void GizmoSceneTest::MoveTo(const Vector2& pixel) {
    pointer_ = pixel;
    InputInjector::Move(pixel);
    h.RunFrame();
}

void GizmoSceneTest::Release(int button, const Vector2& pixel) {
    pointer_ = pixel;
    InputInjector::Release(button, pixel);
    h.RunFrame();
}

// Runs steps + 1 frames: with 4 steps over 40 pixels, the press comes at 0 and the moves at 10,
// 20, 30 and 40.
void GizmoSceneTest::DragTo(const Vector2& from, const Vector2& to, int steps) {
    Press(kPrimary, from);
    for (int s = 1; s <= steps; ++s)
        MoveTo(from + (to - from) * (float(s) / float(steps)));
}

bool GizmoSceneTest::RotateMode() {
    return Shown("sphereRotate");
}

// A secondary click on the y arrow does the switch. In rotate mode it returns early, so calling it
// twice does not switch back.
void GizmoSceneTest::SwitchToRotateMode() {
    if (RotateMode()) return;
    std::optional<Vector2> arrow = PixelOn("yAxis");
    ASSERT_TRUE(arrow);
    Press(kSecondary, *arrow);
    Release(kSecondary, *arrow);
    h.RunFor(0.4);  // leaves the next press on the handles free of a double press
    ASSERT_TRUE(RotateMode());
}

int GizmoSceneTest::CountRoots(const std::string& name) {
    int n = 0;
    for (GameObject* r : World::Default().Roots())
        n += r->name == name;
    return n;
}

bool GizmoSceneTest::Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool GizmoSceneTest::Finite(const Quaternion& q) {
    return std::isfinite(q.w) && Finite(Vector3(q.x, q.y, q.z));
}

}  // namespace wb::test
