// The layered-liquid renderer's settings as data: the liquid drawn inside a container (the
// mesh of the object it sits on), so that game code and tests set it without a GPU and the
// renderer draws it from what it finds here.
//
// Layers. `layers` is the ordered list, bottom first, that code edits; the renderer draws
// the list as it stood at the last rebuild (drawnLayers()). A rebuild happens when the
// component becomes active: switching its object off and on is how a caller makes the
// renderer take up a changed list. In the layered details the liquid's `level` is the sum of
// the layer amounts (at most 1) from each rebuild on; code may set `level` between rebuilds.
//
// Lights. RandomizePointLights() scatters the lights and their targets inside the container;
// every frame each light drifts towards its target at its `moveSpeed`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/liquid/LiquidLayer.h"
#include "engine/liquid/LiquidPointLight.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

enum class LiquidShape { Sphere = 0, Cylinder = 1, Cube = 2 };

enum class LiquidDetail {
    SingleLiquid = 0,           // one liquid, with the glass drawn
    SingleLiquidNoGlass = 1,    // one liquid, the container's own material draws the glass
    MultipleLayers = 2,         // the layer list, with the glass drawn
    MultipleLayersNoGlass = 3,  // the layer list, without the glass
};

class LiquidVolume : public Component {
public:
    int renderQueue = 3000;
    LiquidShape shape = LiquidShape::Cylinder;
    LiquidDetail detail = LiquidDetail::SingleLiquid;
    float level = 0.5f;  // 0 empty .. 1 full
    float glassThickness = 0.05f;

    std::vector<LiquidLayer> layers;

    bool pointLightsEnabled = false;
    float pointLightsScatteringAmount = 1;
    float pointLightsIntensity = 1;
    std::vector<LiquidPointLight> pointLights;

    int bubblesSeed = 0;
    int bubblesAmount = 0;
    float bubblesScale = 1;
    float bubblesSizeMin = 1;
    float bubblesSizeMax = 1;
    float bubblesVerticalSpeed = 0;
    float bubblesBrightness = 1;

    float foamThickness = 0;
    Color foamColor{1, 1, 1, 0.65f};
    bool smokeEnabled = true;
    float ditherStrength = 0;
    float contactSurfaceSmoothing = 0;  // blending across layer boundaries

    bool IsLayered() const;
    // The layers as the renderer draws them: `layers` at the last rebuild.
    const std::vector<LiquidLayer>& drawnLayers() const { return drawn_; }
    int rebuildCount() const { return rebuilds_; }
    // Takes up `layers` now (what switching the object off and on does).
    void Rebuild();
    // Random positions and targets inside the container for every point light.
    void RandomizePointLights();

    void OnEnable() override;
    void Update() override;

    static void Reflect(ComponentTypeBuilder<LiquidVolume>& type);

private:
    void MoveLight(LiquidPointLight& light, float dt);
    std::vector<LiquidLayer> drawn_;
    int rebuilds_ = 0;
};

}  // namespace wb
