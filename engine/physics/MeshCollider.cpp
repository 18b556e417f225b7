#include "engine/physics/MeshCollider.h"

namespace wb {

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Mesh;
    s.mesh = mesh_;
    return s;
}

}  // namespace wb
