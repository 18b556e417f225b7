// The Bullet objects that make up one simulation: collision configuration, dispatcher (with
// the engine's own sphere-versus-mesh contacts), broadphase, solver and the dynamics world,
// created and destroyed together.
#pragma once

#include <memory>

#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/SphereMeshCollision.h"

namespace wb::physics_detail {

struct BulletWorld {
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Declared first: the dispatcher refers to them until it goes.
    SphereMeshCollision::CreateFunc sphereMesh{false};
    SphereMeshCollision::CreateFunc meshSphere{true};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
};

}  // namespace wb::physics_detail
