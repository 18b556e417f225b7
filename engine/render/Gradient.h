// A colour that changes along 0..1 (a particle's life): keys of time and colour, linear in
// between and constant beyond the first and last key. No keys means white.
// In data files: [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]] or [{"time": 0, "color": "#ffffff"}].
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace wb {

struct GradientKey {
    float time = 0;
    Color color;
};

struct Gradient {
    std::vector<GradientKey> keys;  // in increasing time
    Color Evaluate(float t) const;
};

}  // namespace wb
