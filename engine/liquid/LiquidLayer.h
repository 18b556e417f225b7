// One layer of a layered liquid, bottom first in the liquid renderer's list: how much of the
// container it fills and how it looks and flows.
#pragma once

#include "engine/core/Math.h"

namespace wb {

struct LiquidLayer {
    float amount = 0;   // fraction of the container's height, 0..1
    float density = 0;  // heavier layers settle lower when the renderer mixes them
    Color color{0, 0, 0, 0};
    float murkiness = 0;       // 0 clear .. 1 opaque
    float scale = 0;           // size of the turbulence pattern
    float viscosity = 0;       // how slowly the surface settles
    float bubblesOpacity = 0;  // 0 hides this layer's bubbles

    bool operator==(const LiquidLayer&) const = default;
};

}  // namespace wb
