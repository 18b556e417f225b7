// Game time as the components see it: frame time, fixed-step time, real time, time scale.
// The application loop (engine/app) advances it; components only read it.
#pragma once

namespace wb {

struct Time {
    static inline float deltaTime = 0;           // scaled seconds of this frame (or step)
    static inline float unscaledDeltaTime = 0;   // unscaled seconds of this frame
    static inline float fixedDeltaTime = 0.02f;  // length of one fixed step
    static inline float timeScale = 1;           // scale applied to game time
    static inline double time = 0;               // scaled seconds since start
    static inline double fixedTime = 0;          // scaled seconds of fixed steps run
    static inline double realtimeSinceStartup = 0;
    static inline long frameCount = 0;
    static inline bool inFixedStep = false;  // true while FixedUpdate runs

    static void Reset();
};

}  // namespace wb
