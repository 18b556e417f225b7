/*
 * Describes a triangle mesh, falling back on a source shared by the engine context.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/EngineContext.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {
struct SourceState : ContextState {
    MeshCollider::MeshSource source;
};
MeshCollider::MeshSource& Source() {
    return EngineContext::Current().Get<SourceState>().source;
}
}  // namespace

void MeshCollider::SetMeshSource(MeshSource source) {
    Source() = std::move(source);
}

ColliderShape MeshCollider::Shape() const {
    // The result is cached, so a mesh once found is not looked up again; a null result is retried
    // on the next call.
    if (!mesh_ && Source() && gameObject()) mesh_ = Source()(*gameObject());
    ColliderShape s;
    s.kind = ColliderKind::Mesh;
    s.mesh = mesh_;
    return s;
}

}  // namespace wb
