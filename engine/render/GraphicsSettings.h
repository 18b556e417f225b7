// Which shader each of the renderer's built-in passes uses: its own, a custom one named by
// the scene, or none. The renderer draws no built-in pass yet (the depth-and-normals pass,
// which screen-space effects read, has no reader), so these settings are kept for the pass
// that will read them: a scene that asks for its own depth-and-normals shader keeps that
// request across scene loads until it is changed. A new engine context starts from the defaults.
#pragma once

#include <string>

namespace wb {

enum class BuiltinShaderType { DepthNormals = 3 };
enum class BuiltinShaderMode { Disabled = 0, UseBuiltin = 1, UseCustom = 2 };

class GraphicsSettings {
public:
    static void SetShaderMode(BuiltinShaderType type, BuiltinShaderMode mode);
    static BuiltinShaderMode GetShaderMode(BuiltinShaderType type);
    // The shader's name (as in its .shader.json); "" for none.
    static void SetCustomShader(BuiltinShaderType type, const std::string& shader);
    static const std::string& GetCustomShader(BuiltinShaderType type);
    // The shader a pass of that type is to draw with: the custom one in UseCustom mode
    // (the built-in one when no custom shader is set), "" when the pass is disabled, else
    // `builtin`.
    static std::string ShaderFor(BuiltinShaderType type, const std::string& builtin);
};

}  // namespace wb
