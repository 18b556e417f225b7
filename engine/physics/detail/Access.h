// The physics scene's view of the private state of colliders and bodies (internal).
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace wb::physics_detail {

// Overloads pair a collider with a body under one name. Those taking a non-const argument return
// references into link_, so a caller can assign through them, as BuildPhysicsObject does with
// Object and Part; the const ones only read.
struct Access {
    static PhysicsObject*& Object(Collider& c) { return c.link_.object; }
    static PhysicsObject* Object(const Collider& c) { return c.link_.object; }
    // Index into the owning PhysicsObject's parts, not into the object's list of colliders.
    static int& Part(Collider& c) { return c.link_.part; }
    static int Part(const Collider& c) { return c.link_.part; }
    static bool& Registered(Collider& c) { return c.link_.registered; }
    static uint64_t& Serial(Collider& c) { return c.link_.serial; }
    static uint64_t Serial(const Collider& c) { return c.link_.serial; }

    static PhysicsObject*& Object(Rigidbody& b) { return b.link_.object; }
    static PhysicsObject* Object(const Rigidbody& b) { return b.link_.object; }
    static bool& Registered(Rigidbody& b) { return b.link_.registered; }
    static Vector3& Velocity(Rigidbody& b) { return b.link_.velocity; }
    static Vector3& AngularVelocity(Rigidbody& b) { return b.link_.angularVelocity; }
};

}  // namespace wb::physics_detail
