// The platform's place in the frame loop: at the start of every frame it keeps Screen at
// the surface's size and pumps the device's events into engine/input; when the person has
// closed the window it asks the application to quit. Add it before the input system.
#pragma once

#include "engine/app/EngineSystem.h"

namespace wb {

class Platform;

class PlatformSystem : public EngineSystem {
public:
    explicit PlatformSystem(Platform& platform) : platform_(platform) {}
    const char* Name() const override { return "Platform"; }
    void BeginFrame() override;

private:
    Platform& platform_;
};

}  // namespace wb
