// What a collider's shape is, as plain values: the kind, its sizes in the object's local
// units and, for meshes, the triangles. The physics scene compares shapes to rebuild only
// what changed, builds its Bullet shapes from them and computes world bounds from them.
#pragma once

#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/physics/TriangleMesh.h"

namespace wb {

enum class ColliderKind { Sphere, Box, Capsule, Mesh };

struct ColliderShape {
    ColliderKind kind = ColliderKind::Sphere;
    Vector3 center{0, 0, 0};  // offset from the object's origin, local axes
    float radius = 0;         // sphere, capsule
    Vector3 size{0, 0, 0};    // box: full edge lengths
    float height = 0;         // capsule: full length, caps included
    int direction = 1;        // capsule axis: 0 x, 1 y, 2 z
    Vector3 scale{1, 1, 1};   // mesh: scale applied to the positions
    std::shared_ptr<const TriangleMesh> mesh;

    bool operator==(const ColliderShape&) const = default;

    // The shape with the object's scale folded in: a sphere takes the largest scale axis, a
    // capsule's radius the larger of its two cross axes, a box and a capsule's length their
    // own axes; a mesh keeps the scale for its positions. Negative scales count as positive.
    ColliderShape Scaled(const Vector3& lossyScale) const;
};

// Unit vector of a capsule's axis (0 x, 1 y, 2 z; anything else is y).
Vector3 CapsuleAxis(int direction);

// World axis-aligned box around a shape that is already scaled (ColliderShape::Scaled),
// placed at `position` turned by `rotation`.
Bounds WorldBounds(const ColliderShape& scaled, const Vector3& position,
                   const Quaternion& rotation);

}  // namespace wb
