// A light for the lit shaders: directional (shines along its object's forward axis) or
// point (at its object's position, fading to nothing at `range`). The renderer uses the
// brightest active directional light and the nearest few point lights of a scene.
// In data files: {"type": "Light", "lightType": "directional" | "point", "color": [...],
// "intensity": 1, "range": 10}.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace wb {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color(1, 1, 1, 1);
    float intensity = 1.0f;
    float range = 10.0f;  // point lights only
};

}  // namespace wb
