/*
 * Describes the sphere, unscaled, to the code that builds Bullet shapes.
 */
#include "engine/physics/SphereCollider.h"

namespace wb {

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

}  // namespace wb
