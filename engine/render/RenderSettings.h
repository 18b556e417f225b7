// Scene-wide lighting settings the lit shaders read: the ambient colour added to every lit
// surface. Kept by the current engine context.
#pragma once

#include "engine/core/EngineContext.h"
#include "engine/core/Math.h"

namespace wb {

struct RenderSettingsState : ContextState {
    Color ambientLight = Color(0.25f, 0.25f, 0.28f, 1.0f);
};

struct RenderSettings {
    static inline ContextValue<RenderSettingsState, Color, &RenderSettingsState::ambientLight>
        ambientLight;
};

}  // namespace wb
