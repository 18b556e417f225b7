// The engine system that runs the physics in the frame: each fixed step advances the
// simulation by exactly the step length (after every FixedUpdate), then the contact
// reports of that step go out (OnCollisionEnter), in a fixed order. Add one to the
// Application; it starts from a fresh simulation (Physics::Reset).
#pragma once

#include "engine/app/EngineSystem.h"

namespace wb {

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    const char* Name() const override { return "Physics"; }
    void FixedStep(float dt) override;
    void AfterFixedStep() override;
};

}  // namespace wb
