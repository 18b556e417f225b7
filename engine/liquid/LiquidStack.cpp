/*
 * Flattens a volume's layers into bands stacked from the bottom, each storing the height of its
 * top edge. Of clamps the level first, and the bands it then builds reach exactly up to it; an
 * empty container gets none.
 */
#include "engine/liquid/LiquidStack.h"

#include <algorithm>

#include "engine/liquid/LiquidVolume.h"

namespace wb {
namespace {

LiquidBand BandOf(const LiquidLayer& l, float top) {
    return {top, l.color, l.murkiness, l.bubblesOpacity};
}

}  // namespace

const Color& LiquidStack::DefaultLiquidColor() {
    static const Color water{0.55f, 0.75f, 0.95f, 0.7f};
    return water;
}

LiquidStack LiquidStack::Of(const LiquidVolume& volume) {
    LiquidStack s;
    s.level_ = std::clamp(volume.level, 0.0f, 1.0f);
    if (s.level_ <= 0) return s;
    if (volume.IsLayered())
        s.AddLayered(volume);
    else
        s.AddSingle(volume);
    return s;
}

void LiquidStack::AddLayered(const LiquidVolume& volume) {
    const std::vector<LiquidLayer>& layers = volume.drawnLayers();
    float bottom = 0;
    for (size_t i = 0; i < layers.size() && bottom < level_; ++i) {
        // The last layer, or the last band there is room for, takes all that remains up to the
        // level. With level 0.5 and amounts 0.3 and 0.4, the tops are 0.3 and 0.5.
        const bool last = i + 1 == layers.size() || int(bands_.size()) + 1 == kMaxBands;
        const float amount = std::max(layers[i].amount, 0.0f);
        if (amount <= 0 && !last) continue;
        const float top = last ? level_ : std::min(bottom + amount, level_);
        bands_.push_back(BandOf(layers[i], top));
        bottom = top;
        if (last) break;
    }
}

void LiquidStack::AddSingle(const LiquidVolume& volume) {
    const std::vector<LiquidLayer>& layers = volume.drawnLayers();
    if (!layers.empty()) {
        // The layer's amount plays no part here; the level alone sets the height.
        bands_.push_back(BandOf(layers.front(), level_));
        return;
    }
    LiquidLayer water;
    water.color = DefaultLiquidColor();
    water.murkiness = 0.1f;
    bands_.push_back(BandOf(water, level_));
}

}  // namespace wb
