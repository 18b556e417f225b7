/*
 * Forwards the static calls to the physics scene and keeps no state here, so gravity and query
 * results come from whatever scene Get() returns.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/detail/PhysicsScene.h"

namespace wb {

using physics_detail::PhysicsScene;

Vector3 Physics::gravity() {
    return PhysicsScene::Get().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    PhysicsScene::Get().SetGravity(g);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return PhysicsScene::Get().Raycast(ray, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    // The null hit marks a caller who wants only the yes or no.
    return PhysicsScene::Get().Raycast(ray, maxDistance, layerMask, nullptr);
}

void Physics::SyncTransforms() {
    PhysicsScene::Get().Sync();
}

}  // namespace wb
