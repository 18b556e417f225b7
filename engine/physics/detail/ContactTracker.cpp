/*
 * Finds which collider pairs touch after a step and tells both objects about the new ones. Update
 * turns manifold points into candidates, keeps the closest per pair, compares it with touching_
 * from the step before, and queues a Report for a pair that was not there. Deliver sends the queue
 * separately, so components are called outside the walk over Bullet's manifolds. Keys put the
 * lower serial first, which gives a pair one identity whichever object Bullet lists as body 0.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace wb::physics_detail {
namespace {
// A pair starts touching when its closest points are this near (metres), and stops when
// they are farther apart than the release distance; the gap between the two keeps a
// resting contact from flickering.
constexpr float kTouchDistance = 0.001f;
constexpr float kReleaseDistance = 0.01f;

const PhysicsObject* RecordOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsObject*>(o->getUserPointer()) : nullptr;
}
}  // namespace

void ContactTracker::Collect(const btPersistentManifold& m) {
    const PhysicsObject* recA = RecordOf(m.getBody0());
    const PhysicsObject* recB = RecordOf(m.getBody1());
    if (!recA || !recB) return;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        const ColliderPart* a = recA->PartTouched(pt.m_partId0, pt.m_index0);
        const ColliderPart* b = recB->PartTouched(pt.m_partId1, pt.m_index1);
        // A point with no part on one side cannot name a pair, and a collider does not pair with
        // itself.
        if (!a || !b || a->serial == b->serial) continue;
        bool aLow = a->serial < b->serial;
        // Bullet's normal points from body 1 toward body 0; it is flipped below when body 0 has
        // the higher serial.
        Vector3 normalTowardA = FromBt(pt.m_normalWorldOnB);
        Candidate c;
        c.key = aLow ? Key{a->serial, b->serial} : Key{b->serial, a->serial};
        c.distance = pt.getDistance();
        c.low = aLow ? recA : recB;
        c.high = aLow ? recB : recA;
        c.lowCollider = aLow ? a->collider : b->collider;
        c.highCollider = aLow ? b->collider : a->collider;
        c.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
        c.normalTowardLow = aLow ? normalTowardA : -normalTowardA;
        candidates_.push_back(c);
    }
}

ContactTracker::Side ContactTracker::SideOf(const PhysicsObject& rec, Collider* collider) {
    return Side{collider, rec.body, rec.gameObject, rec.preStepVelocity};
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    candidates_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        Collect(*dispatcher.getManifoldByIndexInternal(i));
    // Pairs in key order, each pair's closest point first.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });
    now_.clear();
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        // Later entries of a key are no closer, so if the first fails the distance test the rest
        // would too.
        if (i > 0 && candidates_[i - 1].key == c.key) continue;
        // This search needs touching_ sorted; it is, because now_ is filled in key order and
        // erasing in Forget keeps that order.
        bool was = std::binary_search(touching_.begin(), touching_.end(), c.key);
        // At 0.005 a pair goes on touching but does not begin to; overlaps have negative distances
        // and pass.
        if (c.distance > (was ? kReleaseDistance : kTouchDistance)) continue;
        now_.push_back(c.key);
        if (!was)
            queued_.push_back(Report{c.key, SideOf(*c.low, c.lowCollider),
                                     SideOf(*c.high, c.highCollider), c.point, c.normalTowardLow});
    }
    // Pairs with no candidate this step are absent from now_ and so stop touching.
    std::swap(touching_, now_);
}

void ContactTracker::Forget(uint64_t serial) {
    std::erase_if(touching_, [&](const Key& k) { return k.low == serial || k.high == serial; });
    std::erase_if(queued_,
                  [&](const Report& r) { return r.key.low == serial || r.key.high == serial; });
}

void ContactTracker::Clear() {
    touching_.clear();
    queued_.clear();
}

void ContactTracker::SendTo(const Side& self, const Side& other, const Report& r,
                            const Vector3& normal) {
    GameObject* object = self.object.Get();
    // The body is not tested, since a static collider has none.
    if (!object || !self.collider || !other.collider || !other.object) return;
    Collision c;
    c.gameObject = other.object.Get();
    c.collider = other.collider.Get();
    c.rigidbody = other.body.Get();
    c.thisCollider = self.collider.Get();
    c.point = r.point;
    c.normal = normal;
    c.relativeVelocity = self.velocity - other.velocity;
    // A handler may add, hide or destroy components: walk a copy.
    std::vector<Ref<Component>> receivers;
    for (const auto& comp : object->components())
        receivers.emplace_back(comp.get());
    for (const Ref<Component>& ref : receivers) {
        Component* comp = ref.Get();
        if (comp && comp->isActiveAndEnabled()) comp->OnCollisionEnter(c);
    }
}

void ContactTracker::Deliver() {
    // The queue is emptied before any handler runs, so a report queued meanwhile waits for the
    // next call and cannot disturb this loop.
    std::vector<Report> reports = std::move(queued_);
    queued_.clear();
    for (const Report& r : reports) {
        SendTo(r.low, r.high, r, r.normalTowardLow);
        SendTo(r.high, r.low, r, -r.normalTowardLow);
    }
}

}  // namespace wb::physics_detail
