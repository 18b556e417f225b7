// The nearest hit of a ray cast: where, the surface normal there (facing the ray), how far
// along the ray, and what was hit.
#pragma once

#include "engine/core/Math.h"

namespace wb {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
    GameObject* gameObject = nullptr;  // the collider's object
    int triangleIndex = -1;            // for mesh colliders, the triangle hit
};

}  // namespace wb
