// A rigid body: makes its object move under gravity, forces and contacts, with the convex
// colliders (sphere, box, capsule) on the same object as its shape. The physics step writes
// the body's world position and rotation back to the transform; setting the transform from
// code moves the body there (keeping its velocity). A kinematic body is moved only by its
// transform and pushes dynamic bodies out of its way. A body that is hidden and shown again
// starts at rest. However fast it moves, a body of one collider centred on its object does
// not pass through static or kinematic colliders (it stops where it would first touch one);
// bodies of several colliders, and two moving bodies that cross each other within one step,
// may.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/scene/Component.h"

namespace wb {

namespace physics_detail {
struct Access;
}  // namespace physics_detail

class Rigidbody : public Component {
public:
    float mass = 1;             // kg; values below 1e-7 count as 1e-7
    float drag = 0;             // linear damping: velocity falls by e^(-drag) per second
    float angularDrag = 0.05f;  // the same for the spin
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;  // a copy starts at rest
    ~Rigidbody() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);

    // A body at rest for a while sleeps until something touches, moves or changes it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() final;
    void OnDisable() final;

private:
    friend struct physics_detail::Access;
    physics_detail::PhysicsLink link_;
};

}  // namespace wb
