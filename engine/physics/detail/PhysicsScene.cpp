/*
 * Keeps a Bullet world in step with the registered colliders and rigidbodies. Registering or
 * unregistering only puts the game object on a dirty list, and BuildPending later turns that list
 * into Bullet objects. Before each step or ray cast, TakeUp compares every object with what it was
 * built from and either adjusts it in place or marks it for a rebuild. A step then simulates,
 * writes the placements of active bodies back to their transforms and updates the contacts.
 * Components and records point at each other through Access, so removing a record also clears the
 * pointers that lead to it.
 */
#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/RayQuery.h"
#include "engine/scene/GameObject.h"

namespace wb::physics_detail {
namespace {
// Longest ray handed to Bullet (an "infinite" cast stops here).
constexpr float kMaxRayLength = 1e6f;

// The cast is unchecked: it holds only for collision objects whose user pointer is their
// PhysicsObject.
PhysicsObject* RecordOf(const btCollisionObject* o) {
    return static_cast<PhysicsObject*>(o->getUserPointer());
}

// Wakes every moving body whose box overlaps the one tested.
struct WakeBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object && !object->isStaticOrKinematicObject()) object->activate(true);
        return true;
    }
};

template <class T>
T* FirstRegistered(const GameObject& o) {
    for (T* c : o.GetComponents<T>())
        if (Access::Registered(*c)) return c;
    return nullptr;
}

std::vector<Collider*> RegisteredColliders(const GameObject& o) {
    std::vector<Collider*> out;
    for (Collider* c : o.GetComponents<Collider>())
        if (Access::Registered(*c)) out.push_back(c);
    return out;
}
}  // namespace

PhysicsScene::PhysicsScene()
    : bullet_(std::make_unique<BulletWorld>()), gravity_(Physics::DefaultGravity) {}

// Objects still built when the context is dropped leave the Bullet world before it goes
// (their components may be gone already, so they are not told).
PhysicsScene::~PhysicsScene() {
    // The records are destroyed before bullet_, which is declared first, so a body left in the
    // world would be a dangling pointer there.
    for (auto& rec : objects_)
        bullet_->world->removeRigidBody(&*rec->object);
}

// ---- registration ---------------------------------------------------------------------

void PhysicsScene::MarkDirty(GameObject* object) {
    if (!object) return;
    // Keeps an object on the list once, however many of its components change. The entries are
    // Refs, so BuildPending can skip an object that is gone by then.
    for (const Ref<GameObject>& d : dirty_)
        if (d.Get() == object) return;
    dirty_.emplace_back(object);
}

void PhysicsScene::Register(Collider& c) {
    if (Access::Registered(c)) return;
    // A serial is given once and survives unregistering; counting starts at 1 because 0 means none
    // yet.
    if (Access::Serial(c) == 0) Access::Serial(c) = nextSerial_++;
    Access::Registered(c) = true;
    colliders_.push_back(&c);
    MarkDirty(c.gameObject());
}

void PhysicsScene::Unregister(Collider& c) {
    if (!Access::Registered(c)) return;
    Access::Registered(c) = false;
    std::erase(colliders_, &c);
    std::erase_if(unbuilt_, [&](const Unbuilt& u) { return u.collider == &c; });
    contacts_.Forget(Access::Serial(c));
    // The collider may be freed next: nothing may keep pointing at it.
    RemoveRecordsOf(*c.gameObject());
    // The record may have held other colliders of the same object, which now have none; the
    // rebuild makes theirs again without this one.
    MarkDirty(c.gameObject());
}

void PhysicsScene::Register(Rigidbody& b) {
    if (Access::Registered(b)) return;
    Access::Registered(b) = true;
    bodies_.push_back(&b);
    MarkDirty(b.gameObject());
}

void PhysicsScene::Unregister(Rigidbody& b) {
    if (!Access::Registered(b)) return;
    Access::Registered(b) = false;
    std::erase(bodies_, &b);
    RemoveRecordsOf(*b.gameObject());
    // Must follow RemoveRecordsOf, which stores the Bullet velocity of a non-kinematic body in the
    // component. Cleared here, a body that registers again starts from rest.
    Access::Velocity(b) = Vector3(0);
    Access::AngularVelocity(b) = Vector3(0);
    MarkDirty(b.gameObject());
}

// ---- building -------------------------------------------------------------------------

void PhysicsScene::BuildPending() {
    while (!dirty_.empty()) {
        // The list is taken away before it is walked, so an object marked during a rebuild lands
        // in a fresh list and is handled by the next round of the loop.
        std::vector<Ref<GameObject>> batch = std::move(dirty_);
        dirty_.clear();
        for (const Ref<GameObject>& o : batch)
            if (GameObject* object = o.Get()) Rebuild(*object);
    }
}

// Drops everything built for the object and starts over from its registered components. An
// inactive or dying object stops after the removal and ends up with no records.
void PhysicsScene::Rebuild(GameObject& object) {
    RemoveRecordsOf(object);
    std::erase_if(unbuilt_, [&](const Unbuilt& u) { return u.collider->gameObject() == &object; });
    if (object.IsDestroying() || !object.activeInHierarchy()) return;
    Rigidbody* body = FirstRegistered<Rigidbody>(object);
    std::vector<Collider*> colliders = RegisteredColliders(object);
    for (Collider* c : colliders)
        Access::Object(*c) = nullptr;
    if (body) {
        Add(BuildPhysicsObject(object, body, colliders));
        btRigidBody* b = Access::Object(*body) ? Access::Object(*body)->object.get() : nullptr;
        if (b && !body->isKinematic) {
            // Remove saved these velocities when the old record went, so a falling body whose mass
            // changes goes on falling at the same speed.
            b->setLinearVelocity(ToBt(Access::Velocity(*body)));
            b->setAngularVelocity(ToBt(Access::AngularVelocity(*body)));
        }
    }
    // Colliders the body did not take, or all of them when there is no body, become static objects
    // of their own, one each.
    for (Collider* c : colliders)
        if (!Access::Object(*c)) Add(BuildPhysicsObject(object, nullptr, {c}));
    // What still has no record is remembered with the shape that failed, so TakeUp tries again
    // only once that shape differs.
    for (Collider* c : colliders)
        if (!Access::Object(*c)) unbuilt_.push_back({c, c->Shape()});
}

void PhysicsScene::Add(std::unique_ptr<PhysicsObject> rec) {
    if (!rec) return;
    PhysicsObject& r = *rec;
    objects_.push_back(std::move(rec));
    bullet_->world->addRigidBody(r.object.get());
    // Has to come after addRigidBody, which gives a dynamic body the world's gravity; the body's
    // own setting must be the last one written.
    ApplySettings(r);
    WakeAround(*r.object);
}

void PhysicsScene::RemoveRecordsOf(const GameObject& object) {
    // Walks backwards because Remove erases at the index, which shifts only the entries already
    // visited.
    for (size_t i = objects_.size(); i-- > 0;)
        if (objects_[i]->gameObject == &object) Remove(i);
}

void PhysicsScene::Remove(size_t index) {
    PhysicsObject& rec = *objects_[index];
    btRigidBody& b = *rec.object;
    // resized_ holds plain pointers, so the record must leave it before it is destroyed below.
    std::erase(resized_, &rec);
    if (rec.body && Access::Object(*rec.body) == &rec) {
        if (!rec.body->isKinematic) {
            // Kept in the component because the Bullet body is about to go; Rebuild reads it back.
            Access::Velocity(*rec.body) = FromBt(b.getLinearVelocity());
            Access::AngularVelocity(*rec.body) = FromBt(b.getAngularVelocity());
        }
        Access::Object(*rec.body) = nullptr;
    }
    for (ColliderPart& p : rec.parts)
        if (Access::Object(*p.collider) == &rec) Access::Object(*p.collider) = nullptr;
    // Needs the body's shape and placement, so it runs before the removal. Without it, sleeping
    // bodies that rested on this one would stay hanging in the air.
    WakeAround(b);
    bullet_->world->removeRigidBody(&b);
    objects_.erase(objects_.begin() + static_cast<long>(index));
}

void PhysicsScene::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeInBox(lo, hi);
}

void PhysicsScene::WakeInBox(const btVector3& lo, const btVector3& hi) {
    // Widens the box so that neighbours with a small gap are found too: with a top at y = 1, a
    // body whose box begins at 1.005 is still woken.
    btVector3 pad(0.01f, 0.01f, 0.01f);
    WakeBodies wake;
    bullet_->broadphase->aabbTest(lo - pad, hi + pad, wake);
}

btRigidBody* PhysicsScene::BodyOf(const Rigidbody& b) {
    // Builds only what is pending and takes up no other changes. The pointer returned is good
    // until the object is next rebuilt or removed.
    if (!Access::Object(b)) BuildPending();
    PhysicsObject* rec = Access::Object(b);
    return rec ? rec->object.get() : nullptr;
}

// ---- taking up changes ----------------------------------------------------------------

bool PhysicsScene::TakeUpChanges(PhysicsObject& rec, Settings settings) {
    if (rec.body && !(BuildSettings{rec.body->mass, rec.body->isKinematic} == rec.settings))
        return false;
    const Transform& t = rec.gameObject->transform();
    const Matrix4& m = t.localToWorldMatrix();
    // A bitwise comparison finds the slightest change of the matrix. The lossy scale is compared
    // only when this one differs.
    bool moved = std::memcmp(&m, &rec.matrix, sizeof m) != 0;
    bool reshaped = moved && t.lossyScale() != rec.scale;
    for (const ColliderPart& p : rec.parts)
        reshaped = reshaped || !(p.collider->Shape() == p.shape);
    // Returns before anything else is applied, since the rebuild reads all the current values
    // anyway.
    if (reshaped && !Reshape(rec, t.lossyScale())) return false;
    // When deferred, rec.applied stays as it was, so the next full sync still sees the difference.
    if (settings == Settings::Applied) ApplySettings(rec);
    if (moved) ApplyPlacement(rec, m);
    return true;
}

bool PhysicsScene::Reshape(PhysicsObject& rec, const Vector3& lossyScale) {
    btRigidBody& b = *rec.object;
    btVector3 oldLo, oldHi;
    // Read before ReshapeInPlace, after which the old extent can no longer be asked for.
    b.getCollisionShape()->getAabb(b.getWorldTransform(), oldLo, oldHi);
    btScalar radiusRatio = 1;
    switch (ReshapeInPlace(rec, lossyScale, &radiusRatio)) {
        case ShapeChange::NeedsRebuild:
            return false;
        case ShapeChange::SphereResized:
            // The pairs and their contacts stay (so does the solver's warm start);
            // UpdateContactsOfResized moves the contact points with the sphere's surface and
            // wakes what it touches.
            if (rec.radiusRatio == 1) resized_.push_back(&rec);
            // A radius going from 2 to 3 multiplies this by 1.5. A value other than 1 also marks
            // the sphere as already queued.
            rec.radiusRatio *= radiusRatio;
            break;
        case ShapeChange::NewShape:
            WakeInBox(oldLo, oldHi);  // what rested on the old shape
            // Cached collision algorithms and manifolds may refer to the old shape; the
            // pairs stay, so contacts are found again in the next step (and are not
            // reported anew).
            bullet_->broadphase->getOverlappingPairCache()->cleanProxyFromPairs(
                b.getBroadphaseHandle(), bullet_->dispatcher.get());
            break;
    }
    bullet_->world->updateSingleAabb(&b);
    WakeWith(rec);
    return true;
}

void PhysicsScene::UpdateContactsOfResized() {
    if (resized_.empty()) return;
    btDispatcher& dispatcher = *bullet_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        PhysicsObject* a = RecordOf(m.getBody0());
        PhysicsObject* b = RecordOf(m.getBody1());
        if (a->radiusRatio == 1 && b->radiusRatio == 1) continue;
        for (int j = 0; j < m.getNumContacts(); ++j) {
            btManifoldPoint& p = m.getContactPoint(j);
            // Contact points are stored relative to each body, so scaling about the origin keeps
            // them on the surface: with a radius going from 0.5 to 1, (0, -0.5, 0) becomes (0, -1,
            // 0). The side that was not resized has ratio 1 and does not move.
            p.m_localPointA *= a->radiusRatio;
            p.m_localPointB *= b->radiusRatio;
        }
        // Bullet sizes a pair's breaking distance to its shapes when the pair first meets.
        m.setContactBreakingThreshold(
            std::min(m.getBody0()->getCollisionShape()->getContactBreakingThreshold(
                         gContactBreakingThreshold),
                     m.getBody1()->getCollisionShape()->getContactBreakingThreshold(
                         gContactBreakingThreshold)));
        // What rests on a sphere that shrank may no longer share its box, and so its island.
        if (m.getNumContacts() > 0) {
            a->object->activate();
            b->object->activate();
        }
    }
    // Reset only after all manifolds are done, because one sphere can appear in several of them.
    for (PhysicsObject* rec : resized_)
        rec->radiusRatio = 1;
    resized_.clear();
}

void PhysicsScene::WakeWith(PhysicsObject& rec) {
    // A moving body wakes itself; the step then wakes whatever shares its island (every
    // body whose box overlaps its own). Static and kinematic objects have no island.
    if (rec.IsDynamic())
        rec.object->activate(true);
    else
        WakeAround(*rec.object);
}

void PhysicsScene::ApplySettings(PhysicsObject& rec) {
    if (!rec.IsDynamic()) return;
    const Rigidbody& body = *rec.body;
    // Scene gravity is part of the comparison, so a SetGravity call reaches the bodies that use
    // gravity at the next full sync.
    MotionSettings wanted{body.drag, body.angularDrag, body.freezeRotation,
                          body.useGravity ? gravity_ : Vector3(0)};
    // Without this return the activate call below would run on every sync and no body could ever
    // fall asleep.
    if (wanted == rec.applied) return;
    btRigidBody& b = *rec.object;
    b.setDamping(DampingOf(wanted.drag), DampingOf(wanted.angularDrag));
    b.setAngularFactor(wanted.freezeRotation ? 0 : 1);
    b.setGravity(ToBt(wanted.gravity));
    b.activate(true);
    rec.applied = wanted;
}

void PhysicsScene::ApplyPlacement(PhysicsObject& rec, const Matrix4& matrix) {
    // Stored even when the return below is taken; otherwise a change of scale alone would look
    // like a move on every sync.
    rec.matrix = matrix;
    const Transform& t = rec.gameObject->transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    if (position == rec.position && rotation == rec.rotation) return;  // only the scale changed
    rec.position = position;
    rec.rotation = rotation;
    btTransform placement = rec.Placement();
    btRigidBody& b = *rec.object;
    // Wakes what rested on a static collider at its old place; the call at the end does the same
    // for the new one.
    if (!rec.body) WakeAround(b);
    b.setWorldTransform(placement);  // seen by ray casts at once
    if (rec.motion)
        rec.motion->transform = placement;  // kinematic: its step velocity runs from the last step
    else
        b.setInterpolationWorldTransform(placement);
    // Refreshes the broadphase box now, since ray casts may come before the next step.
    bullet_->world->updateSingleAabb(&b);
    WakeAround(b);
}

void PhysicsScene::Sync() {
    TakeUp(Settings::Applied);
}

void PhysicsScene::TakeUp(Settings settings) {
    // Pending builds come first, so the comparisons below run on current records. The loops only
    // mark objects dirty, because a rebuild would change objects_ and unbuilt_ while they are
    // being walked; the last BuildPending does that work.
    BuildPending();
    for (const Unbuilt& u : unbuilt_)
        if (!(u.collider->Shape() == u.shape)) MarkDirty(u.collider->gameObject());
    for (auto& rec : objects_)
        if (!TakeUpChanges(*rec, settings)) MarkDirty(rec->gameObject);
    UpdateContactsOfResized();
    BuildPending();
}

// ---- stepping -------------------------------------------------------------------------

void PhysicsScene::WriteBack() {
    for (auto& rec : objects_) {
        // Sleeping bodies have not moved, so their transforms are left alone.
        if (!rec->IsDynamic() || !rec->object->isActive()) continue;
        const btTransform& t = rec->object->getWorldTransform();
        Transform& transform = rec->gameObject->transform();
        transform.SetPosition(FromBt(t.getOrigin()));
        transform.SetRotation(FromBt(t.getRotation()));
        // Read back from the transform rather than taken from Bullet, so rounding on the way
        // through does not look like a move at the next sync.
        rec->matrix = transform.localToWorldMatrix();
        rec->position = transform.position();
        rec->rotation = transform.rotation();
    }
}

void PhysicsScene::Step(float dt) {
    Sync();
    // Taken after Sync, so it includes velocities restored by a rebuild, and before the simulation
    // changes them.
    for (auto& rec : objects_)
        rec->preStepVelocity = rec->body ? FromBt(rec->object->getLinearVelocity()) : Vector3(0);
    // With zero substeps allowed, Bullet advances by exactly one step of length dt instead of
    // splitting or saving up time. When dt is 0 the sync, write-back and contact update still run.
    if (dt > 0) bullet_->world->stepSimulation(dt, 0, dt);
    WriteBack();
    contacts_.Update(*bullet_->dispatcher);
}

// ---- ray casts ------------------------------------------------------------------------

bool PhysicsScene::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
    Vector3 dir = SafeNormalize(ray.direction);
    // Written as a negated test so that a NaN distance is refused as well.
    if (!(maxDistance > 0) || dir == Vector3(0)) return false;
    TakeUp(Settings::Deferred);
    float length = std::min(maxDistance, kMaxRayLength);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    NearestRayHit result(from, to, layerMask);
    bullet_->world->rayTest(from, to, result);
    return result.Fill(length, hit);
}

bool PhysicsScene::RaycastCollider(const Collider& c, const Ray& ray, float maxDistance,
                                   RaycastHit* hit) {
    Vector3 dir = SafeNormalize(ray.direction);
    if (!(maxDistance > 0) || dir == Vector3(0)) return false;
    TakeUp(Settings::Deferred);
    PhysicsObject* rec = Access::Object(c);
    // After TakeUp, a missing record means the collider is not registered or its shape could not
    // be built.
    if (!rec) return false;
    const ColliderPart& part = rec->compound ? rec->parts[Access::Part(c)] : rec->parts[0];
    btTransform world = rec->object->getWorldTransform();
    // A child's placement is stored relative to the compound, so it is combined with the body's to
    // get the world one.
    if (rec->compound) world = world * part.bullet->local;
    float length = std::min(maxDistance, kMaxRayLength);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    NearestRayHit result(from, to, Physics::AllLayers);
    // Tests this one shape directly, without the broadphase or its layer filter. The child shape
    // is passed instead of the compound, so Bullet reports no child index and Fill is told the
    // part.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), rec->object.get(),
                                    part.bullet->shape.get(), world, result);
    return result.Fill(length, hit, Access::Part(c));
}

}  // namespace wb::physics_detail
