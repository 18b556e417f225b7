/*
 * Builds the record that ties one GameObject's colliders and optional Rigidbody to a single Bullet
 * body. BuildPhysicsObject reads the transform, turns colliders into parts, joins them under one
 * root shape, makes the body and only then points the components back at the record. PartAt and
 * PartTouched go the other way, from Bullet's indices to a part. ReshapeInPlace handles changes
 * that can keep the same Bullet body and answers NeedsRebuild for the rest. The order of parts
 * matters, since it doubles as the child order of the compound.
 */
#include "engine/physics/detail/PhysicsObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Access.h"
#include "engine/scene/GameObject.h"

namespace wb::physics_detail {
namespace {
// Bullet multiplies the friction of the two objects in contact: 0.775² gives 0.6 for a pair.
constexpr btScalar kFriction = 0.775f;
constexpr btScalar kRestitution = 0;
// Rolling and spinning resistance, so that a ball in a bowl comes to rest instead of rocking
// on (Bullet combines the values of the two objects).
constexpr btScalar kRollingFriction = 0.01f;
constexpr btScalar kSleepLinearSpeed = 0.2f;   // m/s
constexpr btScalar kSleepAngularSpeed = 0.5f;  // rad/s
// Bullet takes a mass of 0 to mean static, so a dynamic body must stay above it.
constexpr float kMinMass = 1e-7f;

bool HasOffset(const BulletShape& s) {
    return !(s.local.getOrigin().fuzzyZero() && s.local.getBasis() == btMatrix3x3::getIdentity());
}

// Parts of a body (convex shapes) or of a static collider (any shape).
void AddParts(PhysicsObject& rec, const std::vector<Collider*>& colliders) {
    bool dynamic = rec.body && !rec.body->isKinematic;
    for (Collider* c : colliders) {
        ColliderPart part;
        part.collider = c;
        part.serial = Access::Serial(*c);
        part.shape = c->Shape();
        if (dynamic && part.shape.kind == ColliderKind::Mesh) {
            Debug::LogWarning("Physics: " + rec.gameObject->name +
                              ": a mesh collider cannot move with a non-kinematic Rigidbody; "
                              "it stays static");
            continue;
        }
        std::string why;
        part.bullet = BuildBulletShape(part.shape.Scaled(rec.scale), why);
        if (!part.bullet) {
            Debug::LogWarning("Physics: " + rec.gameObject->name + ": " + why);
            continue;
        }
        rec.parts.push_back(std::move(part));
    }
}

btCollisionShape* RootShape(PhysicsObject& rec) {
    if (rec.parts.empty()) {
        rec.empty = std::make_unique<btEmptyShape>();
        return rec.empty.get();
    }
    // A shape used alone sits at the body's origin, so a centre away from it needs a compound to
    // hold the offset.
    if (rec.parts.size() == 1 && !HasOffset(*rec.parts[0].bullet))
        return rec.parts[0].bullet->shape.get();
    rec.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rec.parts.size()));
    for (ColliderPart& p : rec.parts)
        rec.compound->addChildShape(p.bullet->local, p.bullet->shape.get());
    return rec.compound.get();
}

// A ball of radius 0.5 gets a threshold of 0.25 and a probe of 0.4; at 60 steps a second it is
// swept above 15 m/s.
void EnableContinuousCollision(btRigidBody& body) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    btScalar smallest = std::min({half.x(), half.y(), half.z()});
    if (smallest <= 0) return;
    body.setCcdMotionThreshold(0.5f * smallest);
    body.setCcdSweptSphereRadius(0.8f * smallest);
}

std::unique_ptr<btRigidBody> MakeBody(PhysicsObject& rec, btCollisionShape* shape) {
    bool dynamic = rec.IsDynamic();
    btScalar mass = dynamic ? std::max(rec.body->mass, kMinMass) : 0;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        // An empty shape gives no usable inertia, so each axis gets 0.1 of the mass, as for a
        // solid ball of radius 0.5 (2/5 of the mass times 0.25).
        if (rec.parts.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, rec.motion.get(), shape, inertia);
    info.m_friction = kFriction;
    info.m_restitution = kRestitution;
    info.m_rollingFriction = kRollingFriction;
    info.m_spinningFriction = kRollingFriction;
    info.m_startWorldTransform = rec.Placement();
    if (rec.body) {
        info.m_linearSleepingThreshold = kSleepLinearSpeed;
        info.m_angularSleepingThreshold = kSleepAngularSpeed;
    }
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&rec);
    // Bullet then does not put the world's gravity on the body when it is added, so gravity has to
    // be applied per body.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rec.body && rec.body->isKinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body that fell asleep would no longer have its motion state read each step.
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (dynamic && !rec.parts.empty()) EnableContinuousCollision(*body);
    return body;
}
}  // namespace

btScalar DampingOf(float drag) {
    return 1 - std::exp(-std::max(drag, 0.0f));
}

bool PhysicsObject::IsDynamic() const {
    return body && !body->isKinematic;
}

const ColliderPart* PhysicsObject::PartAt(int childIndex) const {
    if (parts.empty()) return nullptr;
    // Without a compound there is at most one part, whatever the index says.
    if (!compound) return &parts[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return nullptr;
    return &parts[childIndex];
}

const ColliderPart* PhysicsObject::PartTouched(int shapePart, int index) const {
    if (!compound || shapePart < 0) return PartAt(index);
    // Inside a compound, a shape part of 0 or more comes from a mesh, where index is a triangle
    // and not a child, so the first mesh part is returned.
    for (const ColliderPart& p : parts)
        if (p.shape.kind == ColliderKind::Mesh) return &p;
    return nullptr;
}

// Tries to fit the one existing part to its collider's present shape and scale. radiusRatio is
// written only for SphereResized and must not be null for a sphere. When the answer is
// NeedsRebuild, rec is left as it was.
ShapeChange ReshapeInPlace(PhysicsObject& rec, const Vector3& lossyScale, btScalar* radiusRatio) {
    if (rec.compound || rec.parts.size() != 1) return ShapeChange::NeedsRebuild;
    ColliderPart& part = rec.parts[0];
    ColliderShape shape = part.collider->Shape();
    if (shape.kind == ColliderKind::Mesh || shape.kind != part.shape.kind)
        return ShapeChange::NeedsRebuild;
    ColliderShape scaled = shape.Scaled(lossyScale);
    if (!ToBt(scaled.center).fuzzyZero()) return ShapeChange::NeedsRebuild;
    btRigidBody& body = *rec.object;
    ShapeChange change = ShapeChange::SphereResized;
    if (shape.kind == ColliderKind::Sphere) {
        *radiusRatio = ResizeSphere(*part.bullet, scaled.radius);
    } else {
        std::string why;  // a shape that cannot be built in place is built again whole
        std::unique_ptr<BulletShape> built = BuildBulletShape(scaled, why);
        if (!built) return ShapeChange::NeedsRebuild;
        body.setCollisionShape(built->shape.get());
        // Assigning frees the old shape, so the body must already point at the new one.
        part.bullet = std::move(built);
        change = ShapeChange::NewShape;
    }
    if (rec.IsDynamic()) {
        btScalar mass = std::max(rec.body->mass, kMinMass);
        btVector3 inertia;
        part.bullet->shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        EnableContinuousCollision(body);
    }
    part.shape = shape;
    rec.scale = lossyScale;
    return change;
}

std::unique_ptr<PhysicsObject> BuildPhysicsObject(GameObject& object, Rigidbody* body,
                                                  const std::vector<Collider*>& colliders) {
    auto rec = std::make_unique<PhysicsObject>();
    rec->gameObject = &object;
    rec->body = body;
    rec->matrix = object.transform().localToWorldMatrix();
    rec->position = object.transform().position();
    rec->rotation = object.transform().rotation();
    rec->scale = object.transform().lossyScale();
    if (body) rec->settings = {body->mass, body->isKinematic};
    AddParts(*rec, colliders);
    // A body without parts is still simulated, but with neither there is nothing to make.
    if (!body && rec->parts.empty()) return nullptr;
    // The motion state must hold the placement before MakeBody runs, since Bullet reads the start
    // transform from it.
    if (body && body->isKinematic) {
        rec->motion = std::make_unique<KinematicMotionState>();
        rec->motion->transform = rec->Placement();
    }
    btCollisionShape* shape = RootShape(*rec);
    rec->object = MakeBody(*rec, shape);
    for (size_t i = 0; i < rec->parts.size(); ++i) {
        Access::Object(*rec->parts[i].collider) = rec.get();
        Access::Part(*rec->parts[i].collider) = static_cast<int>(i);
    }
    if (body) Access::Object(*body) = rec.get();
    return rec;
}

}  // namespace wb::physics_detail
