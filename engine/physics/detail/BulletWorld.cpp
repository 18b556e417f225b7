#include "engine/physics/detail/BulletWorld.h"

namespace wb::physics_detail {

BulletWorld::BulletWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get())) {
    // Static objects get their boxes updated when they move (updateSingleAabb), not every step.
    world->setForceUpdateAllAabbs(false);
    // Eight solver passes per step (Bullet's default is ten) hold a pile of bodies as well
    // and save a tenth of a crowded step.
    world->getSolverInfo().m_numIterations = 8;
}

// Members go in reverse order: the world before the parts it uses.
BulletWorld::~BulletWorld() = default;

}  // namespace wb::physics_detail
