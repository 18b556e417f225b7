// The simulation behind the physics API (internal): the registered colliders and bodies,
// their Bullet objects, taking up changes of transforms and fields, the fixed step, contact
// tracking and ray casts. One per engine context.
//
// Colliders and bodies register while active and enabled (OnEnable/OnDisable). Their
// objects are (re)built lazily: a change of the set of colliders on an object, of a
// collider's shape, of the object's scale or of a body's mass or kinematic switch rebuilds
// that object; moves and the other settings are applied in place.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsObject.h"

namespace wb {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace wb

namespace wb::physics_detail {

class PhysicsScene : public ContextState {
public:
    PhysicsScene();
    ~PhysicsScene() override;
    // The physics scene of the current engine context.
    static PhysicsScene& Get() { return EngineContext::Current().Get<PhysicsScene>(); }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g) { gravity_ = g; }

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

    // Builds the objects whose colliders or bodies came or went.
    void BuildPending();
    // Builds what is pending and takes up every change.
    void Sync();
    void Step(float dt);
    void DeliverContacts() { contacts_.Deliver(); }

    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit);
    bool RaycastCollider(const Collider& c, const Ray& ray, float maxDistance, RaycastHit* hit);

    // The Bullet body of `b`, built if it was pending; nullptr when it has none.
    btRigidBody* BodyOf(const Rigidbody& b);

    size_t ObjectCount() const { return objects_.size(); }
    size_t TouchingPairs() const { return contacts_.TouchingPairs(); }

private:
    struct Unbuilt {
        Collider* collider;
        ColliderShape shape;
    };
    void MarkDirty(GameObject* object);
    void Rebuild(GameObject& object);
    void Add(std::unique_ptr<PhysicsObject> rec);
    void RemoveRecordsOf(const GameObject& object);
    void Remove(size_t index);
    // Whether a sync applies the bodies' motion settings (drag, gravity...), which only the
    // step needs, or leaves them to the next one (a query sees placements and shapes).
    enum class Settings { Applied, Deferred };
    void TakeUp(Settings settings);
    // Applies moves and in-place settings; false when the object must be built again.
    bool TakeUpChanges(PhysicsObject& rec, Settings settings);
    // A new shape or scale of a single collider, in place; false when it needs a rebuild.
    bool Reshape(PhysicsObject& rec, const Vector3& lossyScale);
    void ApplySettings(PhysicsObject& rec);
    void ApplyPlacement(PhysicsObject& rec, const Matrix4& matrix);
    void WakeAround(const btCollisionObject& object);
    void WakeInBox(const btVector3& lo, const btVector3& hi);
    // Wakes what a change of `rec` may disturb.
    void WakeWith(PhysicsObject& rec);
    // For the spheres resized since the last call: moves their cached contact points out
    // (or in) with their surfaces and wakes the bodies they touch.
    void UpdateContactsOfResized();
    void WriteBack();

    std::unique_ptr<BulletWorld> bullet_;
    std::vector<std::unique_ptr<PhysicsObject>> objects_;  // in the order they were built
    std::vector<Ref<GameObject>> dirty_;
    std::vector<Collider*> colliders_;  // registered, in order
    std::vector<Rigidbody*> bodies_;
    std::vector<Unbuilt> unbuilt_;         // registered colliders whose shape could not be built
    std::vector<PhysicsObject*> resized_;  // spheres UpdateContactsOfResized has to see to
    ContactTracker contacts_;
    Vector3 gravity_;
    uint64_t nextSerial_ = 1;
};

}  // namespace wb::physics_detail
