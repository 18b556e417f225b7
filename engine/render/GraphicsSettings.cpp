#include "engine/render/GraphicsSettings.h"

namespace wb {
namespace {
struct PassSetting {
    BuiltinShaderMode mode = BuiltinShaderMode::UseBuiltin;
    std::string custom;
};
PassSetting& DepthNormals() {
    static PassSetting s;
    return s;
}
PassSetting& Of(BuiltinShaderType) {
    return DepthNormals();  // the only built-in pass type there is
}
}  // namespace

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
        default:
            return builtin;
    }
}

void GraphicsSettings::Reset() {
    DepthNormals() = PassSetting{};
}

}  // namespace wb
