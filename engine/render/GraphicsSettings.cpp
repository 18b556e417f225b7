/*
 * Holds a mode and a custom shader name in the current engine context, set separately and combined
 * by ShaderFor.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/core/EngineContext.h"

namespace wb {
namespace {
struct PassSetting : ContextState {
    BuiltinShaderMode mode = BuiltinShaderMode::UseBuiltin;
    std::string custom;
};
PassSetting& DepthNormals() {
    return EngineContext::Current().Get<PassSetting>();
}
PassSetting& Of(BuiltinShaderType) {
    return DepthNormals();  // the only built-in pass type there is
}
}  // namespace

// Leaves the custom name alone, so mode and name may be set in either order, and a return to
// UseCustom finds the name again.
void GraphicsSettings::SetShaderMode(BuiltinShaderType type, BuiltinShaderMode mode) {
    Of(type).mode = mode;
}

BuiltinShaderMode GraphicsSettings::GetShaderMode(BuiltinShaderType type) {
    return Of(type).mode;
}

void GraphicsSettings::SetCustomShader(BuiltinShaderType type, const std::string& shader) {
    Of(type).custom = shader;
}

const std::string& GraphicsSettings::GetCustomShader(BuiltinShaderType type) {
    return Of(type).custom;
}

std::string GraphicsSettings::ShaderFor(BuiltinShaderType type, const std::string& builtin) {
    const PassSetting& s = Of(type);
    switch (s.mode) {
        case BuiltinShaderMode::Disabled:
            return "";
        case BuiltinShaderMode::UseCustom:
            return s.custom.empty() ? builtin : s.custom;
        // UseBuiltin lands here, as does a number cast to the enum that names no mode.
        default:
            return builtin;
    }
}

}  // namespace wb
