#include "gizmo/Gizmo.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace wb {
namespace {

constexpr float kPickLength = 1000;
constexpr float kDegreesPerRadian = 57.29578f;

// n * (v . n) / (n . n); zero when n is zero.
Vector3 Project(const Vector3& v, const Vector3& n) {
    float nn = glm::dot(n, n);
    return nn > 0 ? n * (glm::dot(v, n) / nn) : Vector3(0);
}

bool IsSquare(GizmoAxis axis) {
    return axis == GizmoAxis::XY || axis == GizmoAxis::XZ || axis == GizmoAxis::YZ;
}

void Show(const Ref<Collider>& handle, bool shown) {
    if (handle) handle->gameObject()->SetActive(shown);
}

}  // namespace

void Gizmo::Reflect(ComponentTypeBuilder<Gizmo>& type) {
    type.Field("layer", &Gizmo::layer)
        .Field("xAxis", &Gizmo::xAxis)
        .Field("yAxis", &Gizmo::yAxis)
        .Field("zAxis", &Gizmo::zAxis)
        .Field("xyPlane", &Gizmo::xyPlane)
        .Field("xzPlane", &Gizmo::xzPlane)
        .Field("yzPlane", &Gizmo::yzPlane)
        .Field("xyRotate", &Gizmo::xyRotate)
        .Field("xzRotate", &Gizmo::xzRotate)
        .Field("yzRotate", &Gizmo::yzRotate)
        .Field("sphereRotate", &Gizmo::sphereRotate)
        .Field("i", &Gizmo::i)
        .Method("ChangeMode", &Gizmo::ChangeMode)
        .Method("SetFalse", &Gizmo::SetFalse);
}

void Gizmo::Start() {
    // The user interface's event system is part of the engine: it is always there.
    ES = true;
    sphereRadius = sphereRotate ? sphereRotate->bounds().extents.x : 0;
    ChangeMode();
}

void Gizmo::ChangeMode() {
    i = (i + 1) % 2;
    const bool rotate = i == 1;
    for (const Ref<Collider>* ring : {&xyRotate, &xzRotate, &yzRotate, &sphereRotate})
        Show(*ring, rotate);
    for (const Ref<Collider>* mover : {&xAxis, &yAxis, &zAxis, &xyPlane, &xzPlane, &yzPlane})
        Show(*mover, !rotate);
}

void Gizmo::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera) return;  // no pointer ray without a camera
    // A drag whose release came while the gizmo was hidden or switched off has ended.
    if ((dragging || rotating) && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))
        SetFalse();
    const bool pointerFree = !ES || !EventSystem::IsPointerOverGameObject();
    const Vector3 pointer = Input::mousePosition();
    if (pointerFree && Input::GetMouseButtonDown(1)) ToggleByHandle(*camera, pointer);
    if (Input::GetMouseButtonDown(0) && pointerFree && !Pick(*camera, pointer)) return;
    if (dragging || rotating) Drag(*camera, pointer);
}

void Gizmo::ToggleByHandle(const Camera& camera, const Vector3& pointer) {
    ray = camera.ScreenPointToRay(pointer);
    if (Physics::Raycast(ray, hit, kPickLength, layer) && hit.collider &&
        hit.collider->transform().parent() == &transform())
        ChangeMode();
}

bool Gizmo::Pick(const Camera& camera, const Vector3& pointer) {
    ray = camera.ScreenPointToRay(pointer);
    dragplane = Plane();
    if (!Physics::Raycast(ray, hit, kPickLength, layer)) return true;
    // A press while a drag still runs means its release was missed: end that drag first,
    // so that no pivot is left behind.
    if (dragging || rotating) SetFalse();
    const Vector3 position = transform().position();
    hitvector = hit.point - position;
    if (!SetUpHandle(camera, position)) {
        Debug::Log(hit.gameObject ? hit.gameObject->name : std::string());
        return false;
    }
    if (IsSquare(selectedAxis)) GrabOnPlane(position);
    if (rotating) StartRotation(position);
    distance = hit.distance;
    startDrag = camera.ScreenToWorldPoint(Vector3(pointer.x, pointer.y, distance));
    startPos = position;
    dragging = true;
    return true;
}

bool Gizmo::SetUpHandle(const Camera& camera, const Vector3& position) {
    const Collider* picked = hit.collider;
    if (!picked) return false;
    const Transform& t = transform();
    struct Handle {
        const Ref<Collider>& collider;
        GizmoAxis axis;
        Vector3 direction;  // the drag plane's normal, or the ring's axis
    };
    const Handle movers[] = {
        {xAxis, GizmoAxis::X, t.up()},    {yAxis, GizmoAxis::Y, t.forward()},
        {zAxis, GizmoAxis::Z, t.up()},    {xyPlane, GizmoAxis::XY, t.forward()},
        {xzPlane, GizmoAxis::XZ, t.up()}, {yzPlane, GizmoAxis::YZ, t.right()}};
    for (const Handle& h : movers)
        if (h.collider.Get() == picked) {
            selectedAxis = h.axis;
            dragplane = Plane(h.direction, position);
            return true;
        }
    const Handle rings[] = {{xyRotate, GizmoAxis::XYRotate, t.forward()},
                            {xzRotate, GizmoAxis::XZRotate, t.up()},
                            {yzRotate, GizmoAxis::YZRotate, t.right()}};
    for (const Handle& h : rings)
        if (h.collider.Get() == picked) {
            selectedAxis = h.axis;
            SetUpRing(position, h.direction);
            return true;
        }
    if (sphereRotate.Get() != picked) return false;
    selectedAxis = GizmoAxis::none;
    SetUpSphere(camera, position);
    return true;
}

// A square is grabbed where the press ray meets its drag plane, not on the collider's
// surface (which lies off the plane by the collider's half thickness, and sideways where
// the ray meets an edge): the gizmo then stays in the plane, and a drag back to the
// press's pixel puts it back where it was. A ray along the plane grabs the hit point's
// foot on the plane.
void Gizmo::GrabOnPlane(const Vector3& position) {
    float enter = 0;
    const Vector3 grabbed = dragplane.Raycast(ray, enter)
                                ? ray.GetPoint(enter)
                                : dragplane.ClosestPointOnPlane(hit.point);
    hitvector = grabbed - position;
    mousePos = grabbed;
}

void Gizmo::SetUpRing(const Vector3& position, const Vector3& ringAxis) {
    rotationAxis = -ringAxis;
    const Vector3 r = hit.point - position;
    lookHitPoint = r - Project(r, ringAxis);
    dragplane = Plane(lookHitPoint, hit.point);
    rotating = true;
}

void Gizmo::SetUpSphere(const Camera& camera, const Vector3& position) {
    lookCamera = camera.transform().position() - position;
    const Vector3 towardsCamera = SafeNormalize(lookCamera);
    startDragRot = position + towardsCamera * sphereRadius;
    dragplane = Plane(towardsCamera, startDragRot);
    rotating = true;
}

void Gizmo::StartRotation(const Vector3& position) {
    float enter = 0;
    if (dragplane.Raycast(ray, enter)) {
        rayDistance = enter;
        startDragRot = ray.GetPoint(enter);
    }
    GameObject* pivot = GameObject::Create("rotationParent");
    pivot->transform().SetPosition(position);
    transform().SetParent(&pivot->transform(), true);
    rotationParent = pivot;
}

void Gizmo::Drag(const Camera& camera, const Vector3& pointer) {
    ray = camera.ScreenPointToRay(pointer);
    float enter = 0;
    if (dragplane.Raycast(ray, enter)) {
        rayDistance = enter;
        mousePos = ray.GetPoint(enter);
    }
    const Vector3 offset =
        camera.ScreenToWorldPoint(Vector3(pointer.x, pointer.y, distance)) - startDrag;
    if (dragging) Move(offset);
    if (rotating) Rotate();
    if (Input::GetMouseButtonUp(0)) SetFalse();
}

void Gizmo::Move(const Vector3& offset) {
    const Transform& t = transform();
    Vector3 axis;
    switch (selectedAxis) {
        case GizmoAxis::X:
            axis = t.right();
            break;
        case GizmoAxis::Y:
            axis = t.up();
            break;
        case GizmoAxis::Z:
            axis = t.forward();
            break;
        case GizmoAxis::XY:
        case GizmoAxis::XZ:
        case GizmoAxis::YZ:
            // The grabbed point stays under the pointer, on the plane.
            transform().SetPosition(mousePos - hitvector);
            return;
        default:
            return;  // rings and the sphere turn the gizmo; they do not move it
    }
    // The full length of the pointer's travel, in the direction of its part along the axis.
    const Vector3 projected = Project(offset, axis);
    transform().SetPosition(startPos + SafeNormalize(projected) * glm::length(offset));
}

void Gizmo::Rotate() {
    const Vector3 offset = mousePos - startDragRot;
    Vector3 axis(0), projected(0);
    switch (selectedAxis) {
        case GizmoAxis::XYRotate:
        case GizmoAxis::XZRotate:
        case GizmoAxis::YZRotate:
            projected = offset - Project(offset, rotationAxis);
            axis = glm::cross(projected, lookHitPoint);
            break;
        case GizmoAxis::none:
            // The trackball turns about the axis of the frame before.
            projected = offset;
            axis = rotationAxis;
            rotationAxis = glm::cross(offset, lookCamera);
            break;
        default:
            break;
    }
    // The arc the pointer travelled over the sphere's radius, as degrees; a radius of zero
    // (no sphere handle) turns nothing rather than by an endless angle.
    float angle = glm::length(projected) * -kDegreesPerRadian / sphereRadius;
    if (!std::isfinite(angle)) angle = 0;
    // About a zero axis AngleAxis gives no rotation.
    if (rotationParent) rotationParent->transform().SetRotation(AngleAxis(angle, axis));
}

void Gizmo::SetFalse() {
    transform().SetParent(nullptr, true);
    if (rotationParent) GameObject::Destroy(rotationParent.Get());
    dragging = false;
    rotating = false;
}

void Gizmo::DrawPlane(const Vector3& normal, const Vector3& position, float t) {
    // A normal along forward (within rounding) crosses with up instead.
    const bool alongForward = glm::length(SafeNormalize(normal) - Vec3::forward) < 1e-5f;
    const Vector3 side = glm::cross(normal, alongForward ? Vec3::up : Vec3::forward);
    const Vector3 s = SafeNormalize(side) * glm::length(normal);
    const Vector3 q = AngleAxis(90, normal) * s;
    const Vector3 c0 = position + s, c2 = position - s, c1 = position + q, c3 = position - q;
    const Color green(0, 1, 0), red(1, 0, 0);
    const Vector3 lines[][2] = {{c0, c2}, {c1, c3}, {c0, c1}, {c1, c2}, {c2, c3}, {c3, c0}};
    for (const auto& l : lines)
        DebugLines::DrawLine(l[0], l[1], green, t);
    DebugLines::DrawRay(position, normal, red, t);
}

}  // namespace wb
