// Scene-wide lighting settings the lit shaders read: the ambient colour added to every lit
// surface. Reset() restores the defaults (between tests and on scene changes if wanted).
#pragma once

#include "engine/core/Math.h"

namespace wb {

struct RenderSettings {
    static inline Color ambientLight = Color(0.25f, 0.25f, 0.28f, 1.0f);
    static void Reset() { ambientLight = Color(0.25f, 0.25f, 0.28f, 1.0f); }
};

}  // namespace wb
