// The engine system that runs input in the frame: at the frame's start it settles the
// queued events into the frame's input state (Input), and after Update it sends the pointer
// events on 3D objects (PointerEvents). Add one to the Application; the input state is the
// engine context's. Whoever owns the main camera and the user interface hands their queries to
// pointerEvents().
#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/input/PointerEvents.h"

namespace wb {

class InputSystem : public EngineSystem {
public:
    const char* Name() const override { return "Input"; }
    void BeginFrame() override;
    void AfterUpdate() override;
    PointerEvents& pointerEvents() { return pointerEvents_; }

private:
    PointerEvents pointerEvents_;
};

}  // namespace wb
