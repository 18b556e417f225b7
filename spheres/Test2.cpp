/*
 * Runs a drag from polled input: a press on a tagged object sets the hold flag, each frame with
 * the button down moves the knot, and the release clears the flag.
 */
#include "spheres/Test2.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace wb {
namespace {

// The object a hit stands for: the body's object when the collider belongs to one.
GameObject* HitObject(const RaycastHit& hit) {
    return hit.rigidbody ? hit.rigidbody->gameObject() : hit.gameObject;
}

}  // namespace

void Test2::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (Input::GetMouseButtonDown(0)) {
        RaycastHit hit;
        if (Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit) &&
            HitObject(hit)->CompareTag(kTag))
            touchBowknot = true;
    }
    if (Input::GetMouseButton(0) && touchBowknot && bowknot) {
        Transform& t = bowknot->transform();
        // Unprojecting needs a distance from the camera, so the knot's current one is used; its
        // world z is then put back, leaving x and y to follow the pointer.
        const float depth = cam->WorldToScreenPoint(t.position()).z;
        const Vector3 pointer = Input::mousePosition();
        const Vector3 world = cam->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth));
        t.SetPosition(Vector3(world.x, world.y, t.position().z));
    }
    // Comes last, so a press and release within one frame leave nothing held.
    if (Input::GetMouseButtonUp(0)) touchBowknot = false;
}

void Test2::Reflect(ComponentTypeBuilder<Test2>& t) {
    t.Field("bowknot", &Test2::bowknot);
}

}  // namespace wb
