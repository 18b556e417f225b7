/*
 * Ties a collider's life to the physics scene: enabling registers it, and disabling or destroying
 * it takes it out again. Bounds come straight from the shape and transform, while ray casts and
 * the body lookup go through the scene.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/GameObject.h"

namespace wb {

using physics_detail::PhysicsScene;

Collider::~Collider() {
    if (link_.registered) PhysicsScene::Get().Unregister(*this);
}

void Collider::OnEnable() {
    PhysicsScene::Get().Register(*this);
}
void Collider::OnDisable() {
    PhysicsScene::Get().Unregister(*this);
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    return WorldBounds(Shape().Scaled(t.lossyScale()), t.position(), t.rotation());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return PhysicsScene::Get().RaycastCollider(*this, ray, maxDistance, &hit);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!link_.registered) return nullptr;
    // The link may have no physics object until pending ones are built, so this comes before
    // reading it.
    PhysicsScene::Get().BuildPending();
    return link_.object ? link_.object->body : nullptr;
}

}  // namespace wb
