/*
 * Sets the mode and the shader of the depth-normals pass as a pair, since they are separate
 * graphics settings; the name is read at each call, not kept from the first.
 */
#include "demos/SetCustomDepthNormalsShader.h"

#include "engine/render/GraphicsSettings.h"

namespace wb {

void SetCustomDepthNormalsShader::UseCustomShader() {
    GraphicsSettings::SetShaderMode(BuiltinShaderType::DepthNormals, BuiltinShaderMode::UseCustom);
    GraphicsSettings::SetCustomShader(BuiltinShaderType::DepthNormals, customShader);
}

void SetCustomDepthNormalsShader::OnDisable() {
    GraphicsSettings::SetCustomShader(BuiltinShaderType::DepthNormals, customShader);
}

void SetCustomDepthNormalsShader::Reflect(ComponentTypeBuilder<SetCustomDepthNormalsShader>& t) {
    t.Field("customShader", &SetCustomDepthNormalsShader::customShader);
}

}  // namespace wb
