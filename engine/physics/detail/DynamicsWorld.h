// The Bullet dynamics world of the engine (internal), with its own continuous collision: a
// body that would move farther in one step than its continuous-collision threshold is swept
// along its path against the static and kinematic colliders, and stopped where it would
// first touch one; the next step's contacts then take over. Other moving bodies are left
// to the ordinary contacts (two moving bodies are not swept against each other). Bullet's
// own predictive contacts, which would sweep every fast body a second time, are not made.
#pragma once

#include "engine/physics/detail/BulletConvert.h"

namespace wb::physics_detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // Where `body` stops in this step: `predicted`, or short of it when its sweep hits.
    void ClampToFirstHit(btRigidBody& body, btScalar timeStep, btTransform& predicted);
};

}  // namespace wb::physics_detail
