#include "engine/physics/MeshCollider.h"

#include "engine/scene/GameObject.h"

namespace wb {
namespace {
MeshCollider::MeshSource& Source() {
    static MeshCollider::MeshSource source;
    return source;
}
}  // namespace

void MeshCollider::SetMeshSource(MeshSource source) {
    Source() = std::move(source);
}

ColliderShape MeshCollider::Shape() const {
    if (!mesh_ && Source() && gameObject()) mesh_ = Source()(*gameObject());
    ColliderShape s;
    s.kind = ColliderKind::Mesh;
    s.mesh = mesh_;
    return s;
}

}  // namespace wb
