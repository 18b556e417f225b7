// A light that wanders inside a liquid container and lights the liquid from within. It
// drifts from its position towards a target at `moveSpeed` (container units per second) and
// picks a new target within `randomTargetRadius` of where it is when it gets there.
#pragma once

#include "engine/core/Math.h"

namespace wb {

struct LiquidPointLight {
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float randomTargetRadius = 1;
    float moveSpeed = 0;
    Vector3 position{0, 0, 0};  // in the container's local space, inside -0.5..0.5
    Vector3 target{0, 0, 0};
};

}  // namespace wb
