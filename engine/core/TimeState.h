// The game clock's values as one engine context keeps them (Time.h reads and writes them).
#pragma once

namespace wb {

struct TimeState {
    float deltaTime = 0;           // scaled seconds of this frame (or step)
    float unscaledDeltaTime = 0;   // unscaled seconds of this frame
    float fixedDeltaTime = 0.02f;  // length of one fixed step
    float timeScale = 1;           // scale applied to game time
    double time = 0;               // scaled seconds since start
    double fixedTime = 0;          // scaled seconds of fixed steps run
    double realtimeSinceStartup = 0;
    long frameCount = 0;
    bool inFixedStep = false;  // true while FixedUpdate runs
};

}  // namespace wb
