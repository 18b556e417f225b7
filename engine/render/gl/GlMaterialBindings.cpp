#include "engine/render/gl/GlMaterialBindings.h"

#include <algorithm>

#include "engine/render/ShaderCatalog.h"
#include "engine/render/gl/GlShaderCache.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/resources/Material.h"
#include "engine/resources/Shader.h"

namespace wb {
namespace {

int Components(GLenum type) {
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

template <class T>
const T* Lookup(const std::map<std::string, T>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
}

bool GlobalFloat(const std::string& n, Vector4& out) {
    const Shader::Globals& g = Shader::globals();
    if (auto v = Lookup(g.vectors, n)) return out = *v, true;
    if (auto f = Lookup(g.floats, n)) return out = Vector4(*f, 0, 0, 0), true;
    if (auto i = Lookup(g.ints, n)) return out = Vector4(float(*i), 0, 0, 0), true;
    return false;
}

bool GlobalInt(const std::string& n, int& out) {
    const Shader::Globals& g = Shader::globals();
    if (auto i = Lookup(g.ints, n)) return out = *i, true;
    if (auto f = Lookup(g.floats, n)) return out = int(*f), true;
    return false;
}

bool OverriddenByGlobals(const ShaderDescriptor* d, const std::string& n) {
    return d && d->globalOverrides.count(n);
}

// One value of a float-typed uniform: the material's, else the declared default, else the
// global (the global before the default for the shader's "globalOverrides"), else nothing.
bool FloatSource(const std::string& n, const Material& m, const ShaderDescriptor* d, Vector4& out) {
    if (auto c = Lookup(m.colors(), n)) return out = c->ToVector(), true;
    if (auto v = Lookup(m.vectors(), n)) return out = *v, true;
    if (auto f = Lookup(m.floats(), n)) return out = Vector4(*f, 0, 0, 0), true;
    if (auto i = Lookup(m.ints(), n)) return out = Vector4(float(*i), 0, 0, 0), true;
    if (OverriddenByGlobals(d, n) && GlobalFloat(n, out)) return true;
    if (d) {
        const ShaderInfo& info = d->info;
        if (auto c = Lookup(info.colors, n)) return out = c->ToVector(), true;
        if (auto v = Lookup(info.vectors, n)) return out = *v, true;
        if (auto f = Lookup(info.floats, n)) return out = Vector4(*f, 0, 0, 0), true;
        if (auto i = Lookup(info.ints, n)) return out = Vector4(float(*i), 0, 0, 0), true;
    }
    return GlobalFloat(n, out);
}

int IntSource(const std::string& n, const Material& m, const ShaderDescriptor* d) {
    int out = 0;
    if (auto i = Lookup(m.ints(), n)) return *i;
    if (auto f = Lookup(m.floats(), n)) return int(*f);
    if (OverriddenByGlobals(d, n) && GlobalInt(n, out)) return out;
    if (d) {
        if (auto i = Lookup(d->info.ints, n)) return *i;
        if (auto f = Lookup(d->info.floats, n)) return int(*f);
    }
    GlobalInt(n, out);
    return out;
}

// Uniforms the renderer sets itself: the known built-ins and any other "wb_" name.
bool RendererSupplied(const GlUniform& u) {
    return u.builtin != BuiltinUniform::None || u.name.rfind("wb_", 0) == 0;
}

// `count` elements of `width` floats from the global arrays (zeros past their end).
void ArraySource(const std::string& n, int count, int width, std::vector<float>& out) {
    const Shader::Globals& g = Shader::globals();
    size_t start = out.size();
    out.resize(start + size_t(count) * width, 0.0f);
    if (auto a = Lookup(g.vectorArrays, n)) {
        for (int i = 0; i < count && i < int(a->size()); ++i)
            for (int c = 0; c < width && c < 4; ++c)
                out[start + i * width + c] = (*a)[i][c];
    } else if (auto f = Lookup(g.floatArrays, n)) {
        for (int i = 0; i < count && i < int(f->size()); ++i)
            out[start + i * width] = (*f)[i];
    }
}

}  // namespace

void GlMaterialBindings::Fill(MaterialBinding& b, const Material& m) const {
    b.sets.clear();
    b.floats.clear();
    b.ints.clear();
    b.samplers.clear();
    const ShaderDescriptor* d = ShaderCatalog::Find(m.shader());
    b.program = d ? shaders_.Get(m.shader(), GlShaderCache::EnabledKeywords(*d, m))
                  : shaders_.Get(m.shader(), {});
    if (b.program->isError) return;
    for (const GlUniform& u : b.program->uniforms) {
        if (RendererSupplied(u)) continue;
        if (u.textureUnit >= 0) {
            std::string fallback = "white";
            if (d)
                if (auto it = d->textureDefaults.find(u.name); it != d->textureDefaults.end())
                    fallback = it->second;
            b.samplers.push_back({u.textureUnit, m.GetTexture(u.name), fallback});
            continue;
        }
        if (u.type == GL_INT || u.type == GL_BOOL) {
            b.sets.push_back({u.location, u.type, 1, b.ints.size()});
            b.ints.push_back(IntSource(u.name, m, d));
            continue;
        }
        int width = Components(u.type);
        if (width == 0) continue;
        b.sets.push_back({u.location, u.type, u.size, b.floats.size()});
        if (u.size > 1) {
            ArraySource(u.name, u.size, width, b.floats);
        } else if (width == 16) {
            Matrix4 identity(1);
            b.floats.insert(b.floats.end(), &identity[0][0], &identity[0][0] + 16);
        } else {
            Vector4 v(0);
            FloatSource(u.name, m, d, v);
            b.floats.insert(b.floats.end(), &v[0], &v[0] + width);
        }
    }
}

MaterialBinding* GlMaterialBindings::Resolve(const std::shared_ptr<Material>& m) {
    if (!m) return nullptr;
    MaterialBinding& b = bindings_[m.get()];
    const uint64_t globals = Shader::globals().revision;
    bool same = b.program && b.source.lock() == m;
    if (!same || b.materialRevision != m->revision() || b.globalsRevision != globals) {
        b.source = m;
        b.materialRevision = m->revision();
        b.globalsRevision = globals;
        Fill(b, *m);
    }
    return &b;
}

void GlMaterialBindings::Apply(const MaterialBinding& b, GlTextureCache& textures) const {
    for (const MaterialBinding::Set& s : b.sets) {
        const float* f = b.floats.data() + s.offset;
        switch (s.type) {
            case GL_INT:
            case GL_BOOL:
                glUniform1i(s.location, b.ints[s.offset]);
                break;
            case GL_FLOAT:
                glUniform1fv(s.location, s.count, f);
                break;
            case GL_FLOAT_VEC2:
                glUniform2fv(s.location, s.count, f);
                break;
            case GL_FLOAT_VEC3:
                glUniform3fv(s.location, s.count, f);
                break;
            case GL_FLOAT_VEC4:
                glUniform4fv(s.location, s.count, f);
                break;
            case GL_FLOAT_MAT4:
                glUniformMatrix4fv(s.location, s.count, GL_FALSE, f);
                break;
            default:
                break;
        }
    }
    for (const MaterialBinding::Sampler& s : b.samplers) {
        if (s.texture)
            textures.Bind(s.unit, s.texture, TextureAddressing::OwnWrapMode);
        else
            textures.BindBuiltin(s.unit, s.fallback);
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlMaterialBindings::Collect() {
    for (auto it = bindings_.begin(); it != bindings_.end();)
        it = it->second.source.expired() ? bindings_.erase(it) : std::next(it);
}

}  // namespace wb
