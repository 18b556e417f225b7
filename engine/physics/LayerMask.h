// The 32 physics layers of the objects: their names and masks built from them. Layer masks
// are 32-bit integers with bit n standing for layer n (-1 is every layer), as data files
// write them.
#pragma once

#include <initializer_list>
#include <string>

namespace wb {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycast = 2;

    // Name of `layer`, or "" when it has none or is out of range.
    static const std::string& LayerToName(int layer);
    // Layer of that name, or -1.
    static int NameToLayer(const std::string& name);
    // Names a layer. The built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
    // 4 "Water", 5 "UI") stay; returns false for them and for layers out of range.
    static bool SetLayerName(int layer, const std::string& name);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u);
    }
};

}  // namespace wb
