// Feeds the frame's pointer (mouse or first touch, real or injected) to the user
// interface's EventSystem: moves, presses and releases of the primary button. Add it to
// the Application after the InputSystem, whose BeginFrame settles the frame's input first.
#pragma once

#include "engine/app/EngineSystem.h"

namespace wb {

class UiInputSystem : public EngineSystem {
public:
    const char* Name() const override { return "UiInput"; }
    void BeginFrame() override;
    void SceneLoaded() override;
};

}  // namespace wb
