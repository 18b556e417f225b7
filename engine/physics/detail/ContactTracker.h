// Keeps which pairs of colliders touch after each step and queues a report for every pair
// that began to touch, so that a touch that goes on is reported once and a new touch after
// separating is reported again. Reports go out as OnCollisionEnter to the components of
// both objects, pairs in the order of their colliders' serial numbers (the order in which
// the colliders first joined the scene), so a run repeats exactly.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/detail/BulletConvert.h"

namespace wb {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace wb

namespace wb::physics_detail {

struct PhysicsObject;

class ContactTracker {
public:
    // Reads the contact manifolds after a step.
    void Update(btDispatcher& dispatcher);
    // A collider left the scene: its pairs no longer touch.
    void Forget(uint64_t serial);
    void Clear();
    // Sends the queued reports.
    void Deliver();
    size_t TouchingPairs() const { return touching_.size(); }

private:
    struct Key {
        uint64_t low = 0, high = 0;
        auto operator<=>(const Key&) const = default;
    };
    // The closest point of a pair in one step (raw pointers: valid until the step ends).
    struct Candidate {
        Key key;
        float distance = 0;
        const PhysicsObject* low = nullptr;
        const PhysicsObject* high = nullptr;
        Collider* lowCollider = nullptr;
        Collider* highCollider = nullptr;
        Vector3 point{0, 0, 0};
        Vector3 normalTowardLow{0, 0, 0};
    };
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
        Ref<GameObject> object;
        Vector3 velocity{0, 0, 0};
    };
    struct Report {
        Key key;
        Side low, high;
        Vector3 point{0, 0, 0};
        Vector3 normalTowardLow{0, 0, 0};
    };

    void Collect(const btPersistentManifold& manifold);
    static Side SideOf(const PhysicsObject& rec, Collider* collider);
    static void SendTo(const Side& self, const Side& other, const Report& r, const Vector3& normal);

    std::vector<Key> touching_;          // sorted
    std::vector<Candidate> candidates_;  // reused between steps
    std::vector<Key> now_;
    std::vector<Report> queued_;
};

}  // namespace wb::physics_detail
