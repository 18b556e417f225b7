// Registration of the liquid renderer's component with the component registry, so that
// scene and prefab files can declare it and Instantiate can copy it. Fields, as data files
// write them: renderQueue, shape, detail, level, glassThickness, layers ([{"amount",
// "density", "color", "murkiness", "scale", "viscosity", "bubblesOpacity"}, ...]),
// pointLightsEnabled, foamThickness, foamColor, smokeEnabled, ditherStrength,
// contactSurfaceSmoothing, and the bubbles settings.
#pragma once

#include "engine/liquid/LiquidLayer.h"
#include "engine/scene/FieldReader.h"

namespace wb {

void RegisterLiquidComponents();

bool ReadValue(const Value& v, LiquidLayer& out, FieldContext& ctx, std::string& err);

}  // namespace wb
