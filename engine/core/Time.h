// Game time as the components see it: frame time, fixed-step time, real time, time scale.
// The application loop (engine/app) advances it; components only read it. The values are
// the current engine context's; each Time:: member reads and writes like a plain variable.
#pragma once

#include "engine/core/EngineContext.h"

namespace wb {

struct Time {
    template <class T, T TimeState::*Member>
    using Clock = ContextValue<TimeState, T, Member>;

    static inline Clock<float, &TimeState::deltaTime> deltaTime;
    static inline Clock<float, &TimeState::unscaledDeltaTime> unscaledDeltaTime;
    static inline Clock<float, &TimeState::fixedDeltaTime> fixedDeltaTime;
    static inline Clock<float, &TimeState::timeScale> timeScale;
    static inline Clock<double, &TimeState::time> time;
    static inline Clock<double, &TimeState::fixedTime> fixedTime;
    static inline Clock<double, &TimeState::realtimeSinceStartup> realtimeSinceStartup;
    static inline Clock<long, &TimeState::frameCount> frameCount;
    static inline Clock<bool, &TimeState::inFixedStep> inFixedStep;
};

}  // namespace wb
