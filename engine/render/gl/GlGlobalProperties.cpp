/*
 * Looks up global shader properties by name and converts them to the shape a uniform takes. The
 * single-value lookups leave out untouched when the name is unset, so callers preset their
 * fallback, whereas the array lookup writes zeros itself.
 */
#include "engine/render/gl/GlGlobalProperties.h"

#include <algorithm>

#include "engine/resources/Shader.h"

namespace wb {

int GlFloatComponents(GLenum type) {
    switch (type) {
        case GL_FLOAT:
            return 1;
        case GL_FLOAT_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
            return 4;
        case GL_FLOAT_MAT4:
            return 16;
        default:
            return 0;
    }
}

bool GlobalFloatValue(const std::string& n, Vector4& out) {
    const Shader::Globals& g = Shader::globals();
    // If a name is set in several tables, the vector wins, then the float, then the int.
    if (auto v = FindProperty(g.vectors, n)) return out = *v, true;
    if (auto f = FindProperty(g.floats, n)) return out = Vector4(*f, 0, 0, 0), true;
    if (auto i = FindProperty(g.ints, n)) return out = Vector4(float(*i), 0, 0, 0), true;
    return false;
}

bool GlobalIntValue(const std::string& n, int& out) {
    const Shader::Globals& g = Shader::globals();
    // Here the int comes before the float, which is cut toward zero: 2.9 gives 2. Vectors are not
    // consulted.
    if (auto i = FindProperty(g.ints, n)) return out = *i, true;
    if (auto f = FindProperty(g.floats, n)) return out = int(*f), true;
    return false;
}

void GlobalArrayValues(const std::string& n, int count, int width, float* out, size_t stride) {
    const Shader::Globals& g = Shader::globals();
    // Only the width floats of each element are cleared; the gap up to stride is left alone.
    for (int i = 0; i < count; ++i)
        std::fill(out + i * stride, out + i * stride + width, 0.0f);
    if (auto a = FindProperty(g.vectorArrays, n)) {
        for (int i = 0; i < count && i < int(a->size()); ++i)
            for (int c = 0; c < width && c < 4; ++c)
                out[i * stride + c] = (*a)[i][c];
    } else if (auto f = FindProperty(g.floatArrays, n)) {
        for (int i = 0; i < count && i < int(f->size()); ++i)
            out[i * stride] = (*f)[i];
    }
}

}  // namespace wb
