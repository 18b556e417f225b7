/*
 * Copies the shared mesh once on request and swaps it into sharedMesh, so MeshRenderer draws the
 * edited copy.
 */
#include "engine/render/MeshFilter.h"

namespace wb {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!sharedMesh || own_ == sharedMesh.get()) return sharedMesh;
    auto copy = std::make_shared<Mesh>(*sharedMesh);
    copy->name = sharedMesh->name + " (Instance)";
    copy->MarkChanged();
    sharedMesh = copy;
    own_ = copy.get();
    return copy;
}

}  // namespace wb
