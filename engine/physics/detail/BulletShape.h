// Builds the Bullet shape of one scaled ColliderShape, owning whatever the shape refers to
// (a triangle mesh's vertex arrays must outlive its shape).
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/BulletConvert.h"

namespace wb::physics_detail {

struct BulletShape {
    // In this order, so that the shape goes first and the arrays it reads last.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;
    btTransform local = btTransform::getIdentity();  // placement in its object's frame
    bool convex = true;
};

// nullptr for a shape that has nothing to collide with (a mesh without valid triangles;
// `why` then says what is wrong).
std::unique_ptr<BulletShape> BuildBulletShape(const ColliderShape& scaled, std::string& why);

// Gives a built sphere a new radius, keeping its Bullet shape object (so that collision
// pairs and their contacts can stay). Returns the new radius over the old one.
btScalar ResizeSphere(BulletShape& sphere, float radius);

}  // namespace wb::physics_detail
