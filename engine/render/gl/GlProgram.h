// A linked shader variant with the uniforms it uses. Uniforms named "wb_..." are supplied
// by the renderer (matrices, camera, time, lights, see BuiltinUniform; the liquid's, see
// GlLiquidRenderer); every other uniform is a shader property, resolved as
// GlMaterialBindings says (material, declared default, global, zero). Samplers get fixed
// units.
#pragma once

#include "engine/gl/Gl.h"

#include <string>
#include <vector>

namespace wb {

struct ShaderDescriptor;

enum class BuiltinUniform {
    None,
    ObjectToWorld,       // mat4
    NormalToWorld,       // mat3
    MatrixVP,            // mat4, world to clip
    MatrixV,             // mat4, world to GL eye space
    MatrixP,             // mat4
    CameraPosition,      // vec3
    Time,                // vec4 (t / 20, t, 2t, 3t), t = game seconds
    ScreenParams,        // vec4 (width, height, 1 + 1 / width, 1 + 1 / height)
    LightDirection,      // vec3, towards the directional light
    LightColor,          // vec3, colour times intensity (zero without a light)
    AmbientColor,        // vec3
    PointLightCount,     // int
    PointLightPosition,  // vec4[4]: position, range
    PointLightColor,     // vec4[4]: colour times intensity
    GradientTop,         // vec4, background
    GradientBottom,      // vec4, background
};

struct GlUniform {
    std::string name;  // without "[0]"
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;  // array length
    BuiltinUniform builtin = BuiltinUniform::None;
    int textureUnit = -1;
};

struct GlProgram {
    GLuint id = 0;
    const ShaderDescriptor* descriptor = nullptr;  // nullptr for internal programs
    std::string variant;                           // enabled keywords, space-separated
    bool isError = false;
    std::vector<GlUniform> uniforms;
    uint64_t frameStamp = 0;  // frame whose per-frame uniforms were last set
    const GlUniform* Find(BuiltinUniform b) const {
        for (const GlUniform& u : uniforms)
            if (u.builtin == b) return &u;
        return nullptr;
    }
};

}  // namespace wb
