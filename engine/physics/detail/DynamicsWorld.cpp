/*
 * Moves the bodies once their velocities are solved, shortening the move of a fast one that would
 * run into static or kinematic geometry. integrateTransforms predicts each active body's
 * transform, ClampToFirstHit may replace it with an earlier point on the path, and the body then
 * proceeds there. StaticSweep decides which objects and surfaces count as a hit. Velocity is left
 * alone, so the contacts of the next step deal with the impact.
 */
#include "engine/physics/detail/DynamicsWorld.h"

namespace wb::physics_detail {
namespace {
// The nearest static or kinematic collider a moving body's sweep runs into.
class StaticSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    StaticSweep(const btRigidBody& body, const btVector3& from, const btVector3& to,
                btDispatcher& dispatcher, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          body_(body),
          dispatcher_(dispatcher),
          allowedPenetration_(allowedPenetration) {
        m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &body_ || !other->isStaticOrKinematicObject()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy) &&
               dispatcher_.needsResponse(&body_, other);
    }

    // Returning 1 without calling the base leaves the closest hit as it was. With an allowance of
    // 0.04, a step that goes 0.03 toward the surface is let through.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit,
                             bool normalInWorld) override {
        btVector3 normal =
            normalInWorld
                ? hit.m_hitNormalLocal
                : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        // Leaving the surface, or running into it by less than allowed: nothing to stop.
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration_) return 1;
        return ClosestConvexResultCallback::addSingleResult(hit, normalInWorld);
    }

private:
    const btRigidBody& body_;
    btDispatcher& dispatcher_;
    btScalar allowedPenetration_;
};
}  // namespace

void DynamicsWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();  // none are made; this frees any a previous step left
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.predictIntegratedTransform(timeStep, predicted);
        ClampToFirstHit(body, timeStep, predicted);
        body.proceedToTransform(predicted);
    }
}

void DynamicsWorld::ClampToFirstHit(btRigidBody& body, btScalar timeStep, btTransform& predicted) {
    btScalar threshold = body.getCcdSquareMotionThreshold();
    const btTransform& now = body.getWorldTransform();
    // Both sides are squares: a threshold of 0.25 m sends steps longer than that to the sweep.
    // Compound shapes are not convex and skip it.
    if (!getDispatchInfo().m_useContinuous || threshold <= 0 ||
        (predicted.getOrigin() - now.getOrigin()).length2() <= threshold ||
        !body.getCollisionShape()->isConvex())
        return;
    StaticSweep sweep(body, now.getOrigin(), predicted.getOrigin(), *getDispatcher(),
                      getDispatchInfo().m_allowedCcdPenetration);
    // The probe can be smaller than the body: with a radius of 0.4 inside a ball of 0.5, a head-on
    // stop leaves the ball about 0.1 into the surface, enough for a contact.
    btSphereShape probe(body.getCcdSweptSphereRadius());
    btTransform to(now.getBasis(), predicted.getOrigin());
    convexSweepTest(&probe, now, to, sweep);
    if (!sweep.hasHit() || sweep.m_closestHitFraction >= 1) return;
    body.setHitFraction(sweep.m_closestHitFraction);
    // Integrating again for part of the step shortens the turn along with the path: a fraction of
    // 0.25 in a 1/60 s step gives 1/240 s.
    body.predictIntegratedTransform(timeStep * sweep.m_closestHitFraction, predicted);
    body.setHitFraction(0);
}

}  // namespace wb::physics_detail
