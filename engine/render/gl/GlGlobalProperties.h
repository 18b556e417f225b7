// Global shader properties (Shader::globals()) as uniforms read them, for the material
// bindings (a property without a value of the material's own) and the frame block (the
// global members of wb_Frame).
#pragma once

#include "engine/gl/Gl.h"

#include <cstddef>
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace wb {

// The value of `key` in a table of properties, or nullptr.
template <class T>
const T* FindProperty(const std::map<std::string, T>& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// Floats in a uniform of `type` (float, vec2-4, mat4); 0 for other types.
int GlFloatComponents(GLenum type);
// The global vector, float or int `name` as a vector (x for a number); false when unset.
bool GlobalFloatValue(const std::string& name, Vector4& out);
// The global int or float `name` as an int; false when unset.
bool GlobalIntValue(const std::string& name, int& out);
// `count` elements of `width` floats from the global vector or float array `name` (a float
// array fills x), element i at out + i * stride floats; zeros past the array's end and for
// an unset name.
void GlobalArrayValues(const std::string& name, int count, int width, float* out, size_t stride);

}  // namespace wb
