/*
 * Keeps the layer names in the current engine context and translates between names, layer numbers
 * and bit masks. The table starts with the built-in names filled in, and those entries cannot be
 * renamed afterwards.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/EngineContext.h"

namespace wb {
namespace {
struct BuiltInLayer {
    int layer;
    const char* name;
};
constexpr BuiltInLayer kBuiltIn[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
};

struct LayerNames : ContextState {
    LayerNames() {
        for (const auto& b : kBuiltIn)
            names[b.layer] = b.name;
    }
    std::array<std::string, LayerMask::kLayerCount> names;
};
std::array<std::string, LayerMask::kLayerCount>& Names() {
    return EngineContext::Current().Get<LayerNames>().names;
}

bool IsBuiltIn(int layer) {
    for (const auto& b : kBuiltIn)
        if (b.layer == layer) return true;
    return false;
}
}  // namespace

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return Names()[layer];
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty names, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

// Duplicate names are accepted; NameToLayer then finds the lowest layer carrying the name.
bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount || IsBuiltIn(layer)) return false;
    Names()[layer] = name;
    return true;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    // Unsigned, so that layer 31 can set the top bit. "Water" and "UI" give 16 | 32 = 48.
    unsigned mask = 0;
    for (const std::string& n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace wb
