/*
 * Blends between the first key at or after t and the key before it, so two keys at one time make a
 * sharp step.
 */
#include "engine/render/Gradient.h"

namespace wb {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color(1, 1, 1, 1);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const GradientKey& a = keys[i - 1];
        const GradientKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

}  // namespace wb
