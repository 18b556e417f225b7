// Contacts between a sphere and a triangle mesh (internal). Bullet's general convex-versus-
// mesh path builds a triangle shape and a collision algorithm for every triangle near the
// sphere; for a sphere the nearest point of each triangle says all there is, so this one
// walks the mesh's tree and adds each triangle's contact to the pair's manifold directly.
// The contacts are those Bullet's sphere-triangle test finds (two-sided triangles, contact
// while the surfaces are nearer than the manifold's breaking distance).
// What it saves, measured with bench_physics_step (30 spheres in a bowl mesh, median step
// over five runs): settling 92-96 us with these contacts against 127 us with Bullet's own, the
// growing pile 178-190 us against 266 us; a resting pile costs the same (15 us). It is the
// settling step the water babies play through, so the contacts stay.
#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include "engine/physics/detail/BulletConvert.h"

namespace wb::physics_detail {

class SphereMeshCollision : public btActivatingCollisionAlgorithm {
public:
    SphereMeshCollision(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool meshFirst);
    ~SphereMeshCollision() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Registered for (sphere, mesh) and, with `m_swapped`, for (mesh, sphere).
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool meshFirst) { m_swapped = meshFirst; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;
    };

private:
    bool meshFirst_;
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace wb::physics_detail
