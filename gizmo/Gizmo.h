// The on-screen manipulator: a press of the primary pointer button on one of its ten
// handle children and a drag moves the gizmo along one of its own axes (arrows) or within
// one of its planes (squares), or turns it about one of its axes (rings) or freely like a
// trackball (sphere). Whatever hangs under the gizmo object moves and turns with it.
//
// Two modes show either the arrows and squares (move) or the rings and sphere (rotate); a
// secondary press on a handle, or a double press (Hover), switches with ChangeMode, also
// reached by the operation name "ChangeMode". Everything happens in LateUpdate, after the
// frame's other components; presses over a user-interface widget are ignored.
//
// The handles are colliders on the layers of `layer`, direct children of the gizmo, each
// with a Hover; the sphere's collider bounds give the radius that turns drag lengths into
// angles. During a rotation the gizmo hangs under a pivot object at its position, which
// the release destroys, leaving the gizmo a root object with its rotation kept.
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Plane.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "gizmo/GizmoAxis.h"

namespace wb {

class Camera;

class Gizmo : public Component {
public:
    // Settings, filled in by the scene.
    int layer = 0;  // mask of the layers the pointer ray tests
    Ref<Collider> xAxis, yAxis, zAxis;
    Ref<Collider> xyPlane, xzPlane, yzPlane;
    Ref<Collider> xyRotate, xzRotate, yzRotate;
    Ref<Collider> sphereRotate;
    int i = 1;  // mode counter: 1 rotate mode, any other value move mode

    void Start() override;
    void LateUpdate() override;

    // Switches between move and rotate mode and shows the handles of the new mode.
    void ChangeMode();
    // Ends a drag: the gizmo becomes a root object (world placement kept) and the pivot
    // of a rotation is destroyed.
    void SetFalse();
    // Debug drawing of a plane through `position` facing `normal`: a square of green
    // lines as wide as the normal is long, and a red ray along the normal, for `t`
    // seconds (shown when debug lines are; see DebugLines).
    void DrawPlane(const Vector3& normal, const Vector3& position, float t);

    // What a drag is doing, for the tour and tests.
    GizmoAxis SelectedAxis() const { return selectedAxis; }
    bool IsDragging() const { return dragging; }
    bool IsRotating() const { return rotating; }
    GameObject* RotationParent() const { return rotationParent.Get(); }

    // Fields for data files: the settings above, and the operations "ChangeMode" and
    // "SetFalse".
    static void Reflect(ComponentTypeBuilder<Gizmo>& type);

private:
    // The press: false when the ray hit a collider that is no handle (logged by name).
    bool Pick(const Camera& camera, const Vector3& pointer);
    // Chooses the handle and its drag plane from `hit`; false for another collider.
    bool SetUpHandle(const Camera& camera, const Vector3& position);
    void GrabOnPlane(const Vector3& position);
    void SetUpRing(const Vector3& position, const Vector3& ringAxis);
    void SetUpSphere(const Camera& camera, const Vector3& position);
    void StartRotation(const Vector3& position);
    void ToggleByHandle(const Camera& camera, const Vector3& pointer);
    void Drag(const Camera& camera, const Vector3& pointer);
    void Move(const Vector3& offset);
    void Rotate();

    GizmoAxis selectedAxis = GizmoAxis::X;
    RaycastHit hit;
    Ray ray;
    Plane dragplane;
    float rayDistance = 0;
    float distance = 0;
    Vector3 hitvector{0, 0, 0};
    Vector3 mousePos{0, 0, 0};
    Vector3 lookCamera{0, 0, 0};
    Vector3 startDrag{0, 0, 0};
    Vector3 startPos{0, 0, 0};
    Vector3 startDragRot{0, 0, 0};
    Vector3 lookHitPoint{0, 0, 0};
    bool dragging = false;
    bool rotating = false;
    bool ES = false;  // whether presses over widgets are to be told apart
    float sphereRadius = 0;
    Ref<GameObject> rotationParent;
    Vector3 rotationAxis{0, 0, 0};
};

}  // namespace wb
