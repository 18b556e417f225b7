/*
 * Builds a cube of cells from one source object, placing, sizing and re-texturing each in turn.
 * The source serves as the first cell and is changed before the copies are made from it, so every
 * cell gets its rotation, position, scale and mesh set afresh.
 */
#include "demos/GridClone.h"

#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"

namespace wb {
namespace {

// The cell's own mesh with the source's texture coordinates times f. Copies of the source
// would otherwise carry the source's already scaled coordinates and scale them again.
void ScaleTextureCoordinates(GameObject& cell, const std::shared_ptr<Mesh>& sourceMesh, float f) {
    auto* filter = cell.GetComponent<MeshFilter>();
    if (!filter || !sourceMesh) return;
    filter->SetMesh(sourceMesh);
    std::shared_ptr<Mesh> own = filter->mesh();
    for (Vector2& uv : own->uvs)
        uv *= f;
    own->MarkChanged();
}

}  // namespace

void GridClone::Start() {
    if (transform().childCount() == 1) Clone(transform().GetChild(0)->gameObject());
}

void GridClone::Clone(GameObject* source) {
    if (!source || n <= 0) return;
    auto* sourceFilter = source->GetComponent<MeshFilter>();
    // Held before the loop, because the first cell is the source itself and its filter is given
    // scaled coordinates there.
    const std::shared_ptr<Mesh> sourceMesh = sourceFilter ? sourceFilter->sharedMesh : nullptr;
    // Half the grid's span in cells: n = 3 and dist = 2 give d = 1 and positions -2, 0 and 2; n =
    // 2 gives -1 and 1.
    const float d = float(n - 1) * 0.5f;
    for (int a = 0; a < n; ++a)
        for (int c = 0; c < n; ++c)
            for (int b = 0; b < n; ++b) {
                GameObject* cell = (a == 0 && b == 0 && c == 0)
                                       ? source
                                       : World::Default().Clone(source, gameObject());
                Transform& t = cell->transform();
                // The identity rotation, with w first.
                t.SetLocalRotation(Quaternion(1, 0, 0, 0));
                t.SetLocalPosition(
                    Vector3(dist * (float(a) - d), dist * (float(b) - d), dist * (float(c) - d)));
                const float f = rand ? Random::Range(0.5f, 1.5f) : 1.0f;
                t.SetLocalScale(Vector3(f));
                ScaleTextureCoordinates(*cell, sourceMesh, f);
            }
}

void GridClone::Reflect(ComponentTypeBuilder<GridClone>& t) {
    t.Field("n", &GridClone::n).Field("dist", &GridClone::dist).Field("rand", &GridClone::rand);
}

}  // namespace wb
