// The engine system that runs the physics in the frame: each fixed step advances the
// simulation by exactly the step length (after every FixedUpdate), then the contact
// reports of that step go out (OnCollisionEnter), in a fixed order. Add one to the
// Application; the simulation is the engine context's (a new context starts a fresh one).
#pragma once

#include "engine/app/EngineSystem.h"

namespace wb {

class PhysicsSystem : public EngineSystem {
public:
    const char* Name() const override { return "Physics"; }
    void FixedStep(float dt) override;
    void AfterFixedStep() override;
};

}  // namespace wb
