// What a layered liquid looks like from the bottom up, as the renderer draws it: bands of
// colour with their tops as fractions (0..1) of the container's inner height, taken from a
// LiquidVolume's drawn layers, level and detail.
//
// Layered details stack the drawn layers by amount from the bottom and end the liquid at the
// level: a layer that rises above the level is cut there, layers wholly above it are left
// out, and when the amounts add up to less than the level the top layer reaches up to it.
// Layers with no amount show nowhere (unless one is the top layer, which the rule above may
// widen). Single-liquid details draw one band up to the level in the first drawn layer's look
// (a pale water without layers). At most kMaxBands bands: the last one kept reaches the level.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace wb {

class LiquidVolume;

struct LiquidBand {
    float top = 0;  // fraction of the inner height; the band starts at the previous top
    Color color{0, 0, 0, 0};
    float murkiness = 0;
    float bubblesOpacity = 0;
};

class LiquidStack {
public:
    static constexpr int kMaxBands = 16;
    static const Color& DefaultLiquidColor();

    static LiquidStack Of(const LiquidVolume& volume);

    float level() const { return level_; }
    const std::vector<LiquidBand>& bands() const { return bands_; }
    bool empty() const { return bands_.empty(); }

private:
    void AddLayered(const LiquidVolume& volume);
    void AddSingle(const LiquidVolume& volume);
    float level_ = 0;
    std::vector<LiquidBand> bands_;
};

}  // namespace wb
