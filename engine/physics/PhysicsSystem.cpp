/*
 * Drives the physics scene from the fixed-step hooks; simulation state and contacts stay in the
 * scene.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace wb {

using physics_detail::PhysicsScene;

void PhysicsSystem::FixedStep(float dt) {
    PhysicsScene::Get().Step(dt);
}

void PhysicsSystem::AfterFixedStep() {
    PhysicsScene::Get().DeliverContacts();
}

}  // namespace wb
