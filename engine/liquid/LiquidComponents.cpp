/*
 * Reads liquid layers from data values and registers LiquidVolume under its name, so layer lists
 * in data files can be parsed field by field.
 */
#include "engine/liquid/LiquidComponents.h"

#include "engine/liquid/LiquidVolume.h"

namespace wb {
namespace {

template <class T>
bool ReadMember(const Value& v, const char* key, T& out, FieldContext& ctx, std::string& err) {
    if (!v.Has(key)) return true;
    if (ReadValue(v[key], out, ctx, err)) return true;
    // Puts the member's name in front, so a nested failure reads as "color: ..." with the inner
    // reason after it.
    err = std::string(key) + ": " + err;
    return false;
}

}  // namespace

bool ReadValue(const Value& v, LiquidLayer& out, FieldContext& ctx, std::string& err) {
    if (!v.IsObject()) {
        err = std::string("a liquid layer must be an object, found ") + v.KindName();
        return false;
    }
    // Filled apart from `out`, which stays untouched on failure. Missing members take
    // LiquidLayer's defaults, not the values `out` held.
    LiquidLayer l;
    bool ok = ReadMember(v, "amount", l.amount, ctx, err) &&
              ReadMember(v, "density", l.density, ctx, err) &&
              ReadMember(v, "color", l.color, ctx, err) &&
              ReadMember(v, "murkiness", l.murkiness, ctx, err) &&
              ReadMember(v, "scale", l.scale, ctx, err) &&
              ReadMember(v, "viscosity", l.viscosity, ctx, err) &&
              ReadMember(v, "bubblesOpacity", l.bubblesOpacity, ctx, err);
    if (ok) out = l;
    return ok;
}

void RegisterLiquidComponents() {
    RegisterComponent<LiquidVolume>("LiquidVolume");
}

}  // namespace wb
