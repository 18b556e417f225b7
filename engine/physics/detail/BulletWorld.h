// The Bullet objects that make up one simulation: collision configuration, dispatcher,
// broadphase, solver and the dynamics world, created and destroyed together.
#pragma once

#include <memory>

#include "engine/physics/detail/BulletConvert.h"

namespace wb::physics_detail {

struct BulletWorld {
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
};

}  // namespace wb::physics_detail
