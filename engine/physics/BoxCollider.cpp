/*
 * Describes the box in local units, leaving scaling to ColliderShape::Scaled.
 */
#include "engine/physics/BoxCollider.h"

namespace wb {

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Box;
    s.size = size;
    s.center = center;
    return s;
}

}  // namespace wb
