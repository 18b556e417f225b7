/*
 * Works out the uniform values and textures a material gives its shader variant, and sends them to
 * GL. Resolve finds or makes the material's entry and calls Fill when the material, its revision
 * or the global revision has changed. Fill flattens the values into plain arrays, and Apply
 * replays them as glUniform calls and texture binds, so names are looked up on a change and not on
 * a draw. Apply writes to the program in use, so the caller must make the binding's program
 * current first.
 */
#include "engine/render/gl/GlMaterialBindings.h"

#include <algorithm>

#include "engine/render/ShaderCatalog.h"
#include "engine/render/gl/GlGlobalProperties.h"
#include "engine/render/gl/GlShaderCache.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/resources/Material.h"
#include "engine/resources/Shader.h"

namespace wb {
namespace {

bool OverriddenByGlobals(const ShaderDescriptor* d, const std::string& n) {
    return d && d->globalOverrides.count(n);
}

// One value of a float-typed uniform: the material's, else the declared default, else the
// global (the global before the default for the shader's "globalOverrides"), else nothing.
bool FloatSource(const std::string& n, const Material& m, const ShaderDescriptor* d, Vector4& out) {
    // The kinds are tried as colour, vector, float, int, and a scalar fills x and leaves the rest
    // zero: a float 0.5 becomes (0.5, 0, 0, 0), so a vec3 uniform gets 0.5, 0, 0.
    if (auto c = FindProperty(m.colors(), n)) return out = c->ToVector(), true;
    if (auto v = FindProperty(m.vectors(), n)) return out = *v, true;
    if (auto f = FindProperty(m.floats(), n)) return out = Vector4(*f, 0, 0, 0), true;
    if (auto i = FindProperty(m.ints(), n)) return out = Vector4(float(*i), 0, 0, 0), true;
    if (OverriddenByGlobals(d, n) && GlobalFloatValue(n, out)) return true;
    if (d) {
        const ShaderInfo& info = d->info;
        if (auto c = FindProperty(info.colors, n)) return out = c->ToVector(), true;
        if (auto v = FindProperty(info.vectors, n)) return out = *v, true;
        if (auto f = FindProperty(info.floats, n)) return out = Vector4(*f, 0, 0, 0), true;
        if (auto i = FindProperty(info.ints, n)) return out = Vector4(float(*i), 0, 0, 0), true;
    }
    return GlobalFloatValue(n, out);
}

// Ints are looked up before floats here, the reverse of FloatSource. A float is cut toward zero:
// 2.7 gives 2 and -2.7 gives -2.
int IntSource(const std::string& n, const Material& m, const ShaderDescriptor* d) {
    int out = 0;
    if (auto i = FindProperty(m.ints(), n)) return *i;
    if (auto f = FindProperty(m.floats(), n)) return int(*f);
    if (OverriddenByGlobals(d, n) && GlobalIntValue(n, out)) return out;
    if (d) {
        if (auto i = FindProperty(d->info.ints, n)) return *i;
        if (auto f = FindProperty(d->info.floats, n)) return int(*f);
    }
    GlobalIntValue(n, out);
    return out;
}

// Uniforms the renderer sets itself.
bool RendererSupplied(const GlUniform& u) {
    return u.name.rfind("wb_", 0) == 0;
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
    // An error program gets no values: the lists stay empty, and GlRenderer::DrawItem skips Apply
    // for it.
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
            // Offsets are kept instead of pointers because ints and floats may reallocate as later
            // uniforms are added.
            b.sets.push_back({u.location, u.type, 1, b.ints.size()});
            b.ints.push_back(IntSource(u.name, m, d));
            continue;
        }
        int width = GlFloatComponents(u.type);
        if (width == 0) continue;
        b.sets.push_back({u.location, u.type, u.size, b.floats.size()});
        if (u.size > 1) {
            size_t start = b.floats.size();
            // Resizing zero-fills the new part, so elements that GlobalArrayValues leaves
            // unwritten reach the program as 0. A vec4 array of 8 takes 8 * 4 = 32 floats.
            b.floats.resize(start + size_t(u.size) * width);
            GlobalArrayValues(u.name, u.size, width, b.floats.data() + start, size_t(width));
        } else if (width == 16) {
            // FloatSource yields four floats at most, so a single mat4 does not go through it and
            // gets the identity.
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
    // The map is keyed by address, and a new material can land on the address of a freed one;
    // comparing the locked weak pointer catches that. A null program marks an entry just created.
    bool same = b.program && b.source.lock() == m;
    if (!same || b.materialRevision != m->revision() || b.globalsRevision != globals) {
        b.source = m;
        b.materialRevision = m->revision();
        b.globalsRevision = globals;
        Fill(b, *m);
    }
    // std::map keeps its nodes in place, so the pointer stays good while other materials are
    // resolved, until Collect erases the entry.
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
    // Leaves unit 0 active, whichever units the samplers used.
    glActiveTexture(GL_TEXTURE0);
}

void GlMaterialBindings::Collect() {
    // erase returns the following iterator, so the loop never steps from a removed entry.
    for (auto it = bindings_.begin(); it != bindings_.end();)
        it = it->second.source.expired() ? bindings_.erase(it) : std::next(it);
}

}  // namespace wb
