#include "engine/physics/detail/BulletWorld.h"

namespace wb::physics_detail {

BulletWorld::BulletWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get())) {
    // Sphere against mesh through our own contacts: a third off the settling step
    // (SphereMeshCollision.h says what was measured).
    dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                            &sphereMesh);
    dispatcher->registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                            &meshSphere);
    // Static objects get their boxes updated when they move (updateSingleAabb), not every step.
    world->setForceUpdateAllAabbs(false);
    // Five solver passes per step (Bullet's default is ten). With warm starting a pile of
    // thirty spheres in a bowl holds with overlaps of a few millimetres and falls asleep no
    // later than with more passes; each pass costs about a twentieth of a crowded step.
    world->getSolverInfo().m_numIterations = 5;
}

// Members go in reverse order: the world before the parts it uses.
BulletWorld::~BulletWorld() = default;

}  // namespace wb::physics_detail
