/*
 * Turns a scaled ColliderShape into a Bullet shape. BuildBulletShape picks a builder by kind and
 * puts the centre in local rather than in the shape; radii and box sizes are kept above zero, and
 * only a mesh can fail. A mesh copies its vertices and indices into the result, because Bullet
 * reads those arrays in place. ResizeSphere later changes a built sphere without replacing it.
 */
#include "engine/physics/detail/BulletShape.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>

namespace wb::physics_detail {
namespace {
// Bullet rounds box corners by its collision margin; keep that small next to the box.
constexpr btScalar kBoxMargin = 0.04f;
constexpr float kMinExtent = 1e-4f;

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int direction) {
    // Bullet's capsule height leaves out the two caps: radius 0.5 and height 2 give a cylinder of
    // 1, while height 0.8 gives 0, a plain sphere.
    float cylinder = std::max(height - 2 * radius, 0.0f);
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btCollisionShape> MakeBox(const Vector3& size) {
    Vector3 half = glm::max(size * 0.5f, Vector3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // A smallest half extent of 0.5 keeps the margin of 0.04; at 0.05 it shrinks to 0.01.
    box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

bool FillMesh(BulletShape& out, const ColliderShape& s, std::string& why) {
    if (!s.mesh) {
        why = "the mesh collider has no mesh";
        return false;
    }
    if (!s.mesh->IsValid(why)) return false;
    out.vertices.reserve(s.mesh->positions.size() * 3);
    for (const Vector3& p : s.mesh->positions) {
        Vector3 v = p * s.scale;
        out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
    }
    out.indices.assign(s.mesh->indices.begin(), s.mesh->indices.end());
    // The interface stores pointers into both vectors, so neither may be resized from here on.
    out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * sizeof(int),
        static_cast<int>(s.mesh->positions.size()), out.vertices.data(), 3 * sizeof(btScalar));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true);
    out.convex = false;
    return true;
}
}  // namespace

std::unique_ptr<BulletShape> BuildBulletShape(const ColliderShape& s, std::string& why) {
    auto out = std::make_unique<BulletShape>();
    out->local.setOrigin(ToBt(s.center));
    switch (s.kind) {
        case ColliderKind::Sphere:
            out->shape = std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
            break;
        case ColliderKind::Box:
            out->shape = MakeBox(s.size);
            break;
        case ColliderKind::Capsule:
            out->shape = MakeCapsule(std::max(s.radius, kMinExtent), s.height, s.direction);
            break;
        case ColliderKind::Mesh:
            if (!FillMesh(*out, s, why)) return nullptr;
            break;
    }
    return out;
}

btScalar ResizeSphere(BulletShape& sphere, float radius) {
    auto& shape = static_cast<btSphereShape&>(*sphere.shape);
    // Not zero, since a sphere is built with at least kMinExtent; going from 0.5 to 0.75 returns
    // 1.5.
    btScalar before = shape.getRadius();
    shape.setUnscaledRadius(std::max(radius, kMinExtent));
    return shape.getRadius() / before;
}

}  // namespace wb::physics_detail
