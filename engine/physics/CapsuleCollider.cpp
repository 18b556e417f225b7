/*
 * Passes the capsule's fields on unchecked; ColliderShape::Scaled corrects the direction and the
 * minimum height.
 */
#include "engine/physics/CapsuleCollider.h"

namespace wb {

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    s.center = center;
    return s;
}

}  // namespace wb
