// Ray-cast callback of the physics scene (internal): the nearest hit on the layers of a
// mask, with the collider of a compound and the triangle of a mesh that was hit. (Bullet's
// convex casts do not hit a shape whose inside holds the ray's origin.)
#pragma once

#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BulletConvert.h"

namespace wb::physics_detail {

class NearestRayHit : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestRayHit(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), mask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

    // Fills `hit` from the nearest result of a ray `length` long; false when nothing was
    // hit. `part` >= 0 names the collider when a single one was cast against.
    bool Fill(float length, RaycastHit* hit, int part = -1) const;

private:
    int mask_;
    int child_ = 0;
    int triangle_ = -1;
};

}  // namespace wb::physics_detail
