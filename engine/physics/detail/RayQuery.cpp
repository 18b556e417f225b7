/*
 * Filters ray casts by layer and turns the nearest Bullet hit into a RaycastHit. Bullet asks
 * needsCollision before testing an object and reports hits to addSingleResult, which notes the
 * child or triangle; Fill then looks up the collider from those notes.
 */
#include "engine/physics/detail/RayQuery.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/detail/PhysicsObject.h"
#include "engine/scene/GameObject.h"

namespace wb::physics_detail {
namespace {
const PhysicsObject* RecordOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsObject*>(o->getUserPointer()) : nullptr;
}
}  // namespace

bool NearestRayHit::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsObject* rec = RecordOf(object);
    return rec && LayerMask::Contains(mask_, rec->gameObject->layer);
}

btScalar NearestRayHit::addSingleResult(btCollisionWorld::LocalRayResult& r,
                                        bool normalInWorldSpace) {
    const PhysicsObject* rec = RecordOf(r.m_collisionObject);
    // For a child of a compound, Bullet gives part -1 and puts the child's index in the triangle
    // field. Each accepted hit overwrites the last, and the base class narrows the ray to it, so
    // the nearest remains.
    if (rec && rec->IsCompound() && r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) {
        child_ = r.m_localShapeInfo->m_triangleIndex;
        triangle_ = -1;
    } else {
        child_ = 0;
        triangle_ = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    }
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
}

bool NearestRayHit::Fill(float length, RaycastHit* hit, int part) const {
    if (!hasHit()) return false;
    const PhysicsObject* rec = RecordOf(m_collisionObject);
    const ColliderPart* p = rec ? rec->PartAt(part >= 0 ? part : child_) : nullptr;
    if (!p) return false;
    // `hit` may be null when the caller only wants a yes or no.
    if (hit) {
        hit->point = FromBt(m_hitPointWorld);
        Vector3 n = FromBt(m_hitNormalWorld);
        hit->normal = glm::length(n) > 0 ? glm::normalize(n) : n;
        // The fraction runs along the cast length: 0.25 of a ray 40 long is 10.
        hit->distance = m_closestHitFraction * length;
        hit->collider = p->collider;
        hit->rigidbody = rec->body;
        hit->gameObject = rec->gameObject;
        hit->triangleIndex = triangle_;
    }
    return true;
}

}  // namespace wb::physics_detail
