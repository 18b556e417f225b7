// A part of the engine that takes part in the frame (input, physics, rendering, audio).
// Each hook is called at its place in the frame order; see Application.h.
#pragma once

namespace wb {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* Name() const = 0;
    virtual void BeginFrame() {}      // sample input
    virtual void FixedStep(float) {}  // after every FixedUpdate of a step (physics)
    virtual void AfterFixedStep() {}  // contact reports of the step
    virtual void AfterUpdate() {}     // after Update, before tweens (pointer events)
    virtual void Render() {}          // after LateUpdate
    virtual void EndFrame() {}        // after destruction and scene loading
    virtual void SceneLoaded() {}     // a new scene was built
    virtual void Shutdown() {}
};

}  // namespace wb
