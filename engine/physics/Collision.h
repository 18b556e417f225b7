// What a component learns in OnCollisionEnter: the other collider, its object (tag and
// layer through it) and body, and where and how the two met.
#pragma once

#include "engine/core/Math.h"

namespace wb {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other body, or nullptr for a static collider
    Collider* thisCollider = nullptr;  // the receiver's own collider that was touched
    Vector3 point{0, 0, 0};            // world contact point
    Vector3 normal{0, 0, 0};           // unit normal pointing from the other toward this one
    // Velocity of this body minus the other's, just before they touched.
    Vector3 relativeVelocity{0, 0, 0};
};

}  // namespace wb
