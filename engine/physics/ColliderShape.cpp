/*
 * Folds an object's scale into its shape values and computes world boxes from the result. Scaled
 * has to run first, because WorldBounds applies only position and rotation to the sizes it is
 * given. Meshes differ: their scale is carried along and applied to each vertex.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <limits>

namespace wb {
namespace {
float MaxComponent(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

// The limits start inverted so that the first vertex sets both. A missing or empty mesh returns
// early with a zero-size box at the position; otherwise the inverted limits would leak out.
Bounds MeshBounds(const ColliderShape& s, const Vector3& position, const Quaternion& rotation) {
    if (!s.mesh || s.mesh->positions.empty()) return Bounds(position, Vector3(0));
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(-std::numeric_limits<float>::max());
    for (const Vector3& v : s.mesh->positions) {
        Vector3 w = position + rotation * (v * s.scale);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}
}  // namespace

Vector3 CapsuleAxis(int direction) {
    switch (direction) {
        case 0:
            return Vec3::right;
        case 2:
            return Vec3::forward;
        default:
            return Vec3::up;
    }
}

ColliderShape ColliderShape::Scaled(const Vector3& lossyScale) const {
    Vector3 s = glm::abs(lossyScale);
    ColliderShape out = *this;
    // Uses the signed scale, so mirroring an object moves the centre to the other side, while box,
    // sphere and capsule sizes use absolute values.
    out.center = center * lossyScale;
    switch (kind) {
        case ColliderKind::Sphere:
            out.radius = radius * MaxComponent(s);
            break;
        case ColliderKind::Box:
            out.size = glm::abs(size) * s;
            break;
        case ColliderKind::Capsule: {
            int axis = (direction >= 0 && direction <= 2) ? direction : 1;
            float cross = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) cross = std::max(cross, s[i]);
            out.radius = radius * cross;
            // Keeps room for both caps. Radius 0.5 and height 2 along y with scale (3, 1, 1) give
            // radius 1.5 and height 3, not 2.
            out.height = std::max(height * s[axis], 2 * out.radius);
            out.direction = axis;
            break;
        }
        case ColliderKind::Mesh:
            out.center = Vector3(0);
            out.scale = scale * lossyScale;
            break;
    }
    return out;
}

Bounds WorldBounds(const ColliderShape& s, const Vector3& position, const Quaternion& rotation) {
    Vector3 c = position + rotation * s.center;
    switch (s.kind) {
        case ColliderKind::Sphere:
            return Bounds(c, Vector3(2 * s.radius));
        case ColliderKind::Box: {
            glm::mat3 r = glm::mat3_cast(rotation);
            Vector3 half = s.size * 0.5f;
            // The columns of r are the box's turned axes; summing their absolute parts gives the
            // reach along each world axis. A cube of edge 2 turned 45 degrees about y reaches
            // about 1.41 along x.
            Vector3 extents =
                glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
            return Bounds(c, extents * 2.0f);
        }
        case ColliderKind::Capsule: {
            Vector3 axis = rotation * CapsuleAxis(s.direction);
            // Distance from the centre to a cap's centre: height 2 and radius 0.5 give 0.5, and
            // adding the radius restores the half length of 1.
            float halfSegment = std::max(s.height * 0.5f - s.radius, 0.0f);
            return Bounds(c, (glm::abs(axis) * halfSegment + Vector3(s.radius)) * 2.0f);
        }
        case ColliderKind::Mesh:
            return MeshBounds(s, position, rotation);
    }
    return Bounds(c, Vector3(0));
}

}  // namespace wb
