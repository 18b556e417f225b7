/*
 * Looks up the mesh through the object's MeshFilter on each call, so a mesh assigned later is
 * picked up, and derives the world box from it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace wb {

const Mesh* MeshRenderer::mesh() const {
    auto* filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->sharedMesh.get() : nullptr;
}

void MeshRenderer::Reflect(ComponentTypeBuilder<MeshRenderer>& type) {
    type.Field<std::vector<std::shared_ptr<Material>>>("materials", &MeshRenderer::materials_);
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    // Without an object there is no transform to place a box with.
    if (!gameObject()) return {};
    const Transform& t = gameObject()->transform();
    if (!m) return Bounds(t.position(), Vec3::zero);
    return m->bounds().Transformed(t.localToWorldMatrix());
}

}  // namespace wb
