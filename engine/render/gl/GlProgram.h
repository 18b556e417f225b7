// A linked shader variant with the uniforms it uses. The renderer supplies what is named
// "wb_...": the frame's values through the uniform block wb_Frame (GlUniformBlocks.h), the
// liquid's through wb_Liquid, and the object's placement in the plain uniforms
// wb_ObjectToWorld (mat4) and wb_NormalToWorld (mat3). Every other plain uniform is a shader
// property, resolved as GlMaterialBindings says (material, declared default, global, zero).
// Samplers get fixed units.
#pragma once

#include "engine/gl/Gl.h"

#include <string>
#include <vector>

namespace wb {

struct ShaderDescriptor;

struct GlUniform {
    std::string name;  // without "[0]"
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;  // array length
    int textureUnit = -1;
};

struct GlProgram {
    GLuint id = 0;
    const ShaderDescriptor* descriptor = nullptr;  // nullptr for internal programs
    std::string variant;                           // enabled keywords, space-separated
    bool isError = false;
    std::vector<GlUniform> uniforms;  // plain uniforms (not those of blocks)
    GLint objectToWorld = -1, normalToWorld = -1;
};

}  // namespace wb
