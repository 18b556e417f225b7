/*
 * Joins a Rigidbody component to the Bullet body that simulates it. Enabling registers it with the
 * physics scene; disabling or destroying takes it out. Velocities have two homes: while registered
 * with a Bullet body, reads come from Bullet, otherwise from link_, and the setters write link_
 * first and then the Bullet body unless the component is kinematic. Changes to a Bullet body also
 * activate it, because Bullet does not integrate a sleeping one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace wb {

using physics_detail::FromBt;
using physics_detail::PhysicsScene;
using physics_detail::ToBt;

namespace {
// The Bullet body of a dynamic (not kinematic) Rigidbody, or nullptr.
btRigidBody* MovingBody(const Rigidbody& rb) {
    if (rb.isKinematic) return nullptr;
    return PhysicsScene::Get().BodyOf(rb);
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (link_.registered) PhysicsScene::Get().Unregister(*this);
}

void Rigidbody::OnEnable() {
    PhysicsScene::Get().Register(*this);
}
void Rigidbody::OnDisable() {
    PhysicsScene::Get().Unregister(*this);
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = link_.registered ? PhysicsScene::Get().BodyOf(*this) : nullptr;
    return b ? FromBt(b->getLinearVelocity()) : link_.velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    link_.velocity = v;
    if (btRigidBody* b = link_.registered ? MovingBody(*this) : nullptr) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = link_.registered ? PhysicsScene::Get().BodyOf(*this) : nullptr;
    return b ? FromBt(b->getAngularVelocity()) : link_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    link_.angularVelocity = w;
    if (btRigidBody* b = link_.registered ? MovingBody(*this) : nullptr) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = link_.registered ? MovingBody(*this) : nullptr;
    // Without a moving Bullet body the answer is false, so kinematic and unregistered bodies count
    // as awake.
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = link_.registered ? MovingBody(*this) : nullptr) b->activate(true);
}

}  // namespace wb
