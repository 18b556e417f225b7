/*
 * Puts the clock back to its start, leaving fixedDeltaTime as set.
 */
#include "engine/core/Time.h"

namespace wb {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = fixedTime = realtimeSinceStartup = 0;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace wb
