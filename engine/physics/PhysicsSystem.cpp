#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace wb {

using physics_detail::PhysicsScene;

PhysicsSystem::PhysicsSystem() {
    Physics::Reset();
}

void PhysicsSystem::FixedStep(float dt) {
    PhysicsScene::Get().Step(dt);
}

void PhysicsSystem::AfterFixedStep() {
    PhysicsScene::Get().DeliverContacts();
}

}  // namespace wb
