// Seedable uniform random numbers, as the game uses them.
#pragma once

#include <cstdint>

namespace wb {

class Random {
public:
    static void InitState(uint64_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max), top excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
};

}  // namespace wb
