/*
 * Projects a set of points through the camera and folds them into one min/max rectangle, giving up
 * at the first point that is not in front of the camera. MeshOf decides which points are used: the
 * vertices of a non-empty shared mesh on a MeshRenderer, else the eight corners of the world
 * bounds.
 */
#include "engine/render/ScreenExtent.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {

// Grows `extent` by the world point; false once a point lies behind the camera.
bool Add(const Camera& camera, const Vector3& world, ScreenExtent& extent) {
    Vector3 s = camera.WorldToScreenPoint(world);
    if (s.z <= 0) return false;
    extent.min = glm::min(extent.min, Vector2(s));
    extent.max = glm::max(extent.max, Vector2(s));
    return true;
}

const Mesh* MeshOf(const Renderer& renderer) {
    if (!dynamic_cast<const MeshRenderer*>(&renderer)) return nullptr;
    auto* filter = renderer.gameObject()->GetComponent<MeshFilter>();
    return filter && filter->sharedMesh && filter->sharedMesh->vertexCount() > 0
               ? filter->sharedMesh.get()
               : nullptr;
}

}  // namespace

std::optional<ScreenExtent> ScreenExtentOf(const Renderer& renderer, const Camera& camera) {
    // Starts inside out, so the first point replaces both ends and a single point gives min equal
    // to max.
    ScreenExtent extent{Vector2(1e30f), Vector2(-1e30f)};
    if (const Mesh* mesh = MeshOf(renderer)) {
        const Matrix4& toWorld = renderer.transform().localToWorldMatrix();
        for (const Vector3& p : mesh->positions)
            if (!Add(camera, Vector3(toWorld * Vector4(p, 1)), extent)) return std::nullopt;
        return extent;
    }
    Bounds b = renderer.bounds();
    // The bits of corner choose max or min for x, y and z: corner 5 (binary 101) is max x, min y,
    // max z.
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                  corner & 4 ? b.max().z : b.min().z);
        if (!Add(camera, p, extent)) return std::nullopt;
    }
    return extent;
}

}  // namespace wb
