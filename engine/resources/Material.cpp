/*
 * Holds per-material overrides on top of a shader's declared defaults. A setter writes into the
 * map for its type and raises the revision, which a renderer compares to see that its state is
 * stale. The colour, float, int and vector getters look in the material's own map first, then in
 * the shader's declaration, looked up by name on each call, and end with zero. FromValue builds a
 * material from parsed data through the same setters, so loaded and hand-set values follow one
 * path.
 */
#include "engine/resources/Material.h"

#include "engine/core/Value.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Shader.h"
#include "engine/scene/FieldReader.h"

namespace wb {

Material::Material(std::string shader) : shader_(std::move(shader)) {}

// Values already set on the material stay; only the defaults behind them change. The name is not
// checked here, so an undeclared shader simply offers no defaults.
void Material::SetShader(const std::string& shader) {
    shader_ = shader;
    Touch();
}

void Material::SetColor(const std::string& n, const Color& c) {
    colors_[n] = c;
    Touch();
}

// An entry in colors_ wins even when it equals zero, because the search tests for presence, not
// value. The types keep separate maps, so a name set with SetFloat is not found here.
Color Material::GetColor(const std::string& n) const {
    if (auto it = colors_.find(n); it != colors_.end()) return it->second;
    if (const ShaderInfo* s = Shader::Find(shader_))
        if (auto it = s->colors.find(n); it != s->colors.end()) return it->second;
    return Color(0, 0, 0, 0);
}

void Material::SetFloat(const std::string& n, float v) {
    floats_[n] = v;
    Touch();
}

float Material::GetFloat(const std::string& n) const {
    if (auto it = floats_.find(n); it != floats_.end()) return it->second;
    if (const ShaderInfo* s = Shader::Find(shader_))
        if (auto it = s->floats.find(n); it != s->floats.end()) return it->second;
    return 0;
}

void Material::SetInt(const std::string& n, int v) {
    ints_[n] = v;
    Touch();
}

int Material::GetInt(const std::string& n) const {
    if (auto it = ints_.find(n); it != ints_.end()) return it->second;
    if (const ShaderInfo* s = Shader::Find(shader_))
        if (auto it = s->ints.find(n); it != s->ints.end()) return it->second;
    return 0;
}

void Material::SetVector(const std::string& n, const Vector4& v) {
    vectors_[n] = v;
    Touch();
}

Vector4 Material::GetVector(const std::string& n) const {
    if (auto it = vectors_.find(n); it != vectors_.end()) return it->second;
    if (const ShaderInfo* s = Shader::Find(shader_))
        if (auto it = s->vectors.find(n); it != s->vectors.end()) return it->second;
    return Vector4(0);
}

// A null texture is stored as an entry too: HasProperty then reports true while GetTexture returns
// nullptr.
void Material::SetTexture(const std::string& n, std::shared_ptr<Texture2D> t) {
    textures_[n] = std::move(t);
    Touch();
}

// There is no shader fallback as in the other getters, since ShaderInfo lists texture names only
// and has no default image to return.
std::shared_ptr<Texture2D> Material::GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& n) const {
    if (colors_.count(n) || floats_.count(n) || ints_.count(n) || vectors_.count(n) ||
        textures_.count(n))
        return true;
    const ShaderInfo* s = Shader::Find(shader_);
    return s && s->Declares(n);
}

// insert reports whether the keyword was new, so enabling it twice raises the revision once. The
// value setters differ: they raise it even for an equal value.
void Material::EnableKeyword(const std::string& k) {
    if (keywords_.insert(k).second) Touch();
}

void Material::DisableKeyword(const std::string& k) {
    if (keywords_.erase(k)) Touch();
}

// Fills a local material step by step and returns it only at the end, so a caller gets a complete
// material or nullptr, not a half-read one.
std::shared_ptr<Material> Material::FromValue(const Value& v, std::string& error) {
    if (!v.IsObject()) {
        error = "a material must be an object";
        return nullptr;
    }
    if (!v["shader"].IsString()) {
        error = "\"shader\" must name a shader";
        return nullptr;
    }
    auto m = std::make_shared<Material>(v["shader"].AsString());
    FieldContext ctx;
    // The single "color" is stored under "_Color" before the "colors" map is read, so a "_Color"
    // entry in that map replaces it.
    if (v.Has("color")) {
        Color c;
        if (!ReadValue(v["color"], c, ctx, error)) return nullptr;
        m->SetColor(c);
    }
    // The && chain stops at the first map that fails, which leaves that map's reason in error. A
    // texture that cannot be loaded is no such failure: Load logs it and returns nullptr, which is
    // stored under its name, and the material still loads.
    bool ok = ReadValueMap<Color>(
                  v, "colors", [&](auto& n, auto& c) { m->SetColor(n, c); }, error) &&
              ReadValueMap<float>(
                  v, "floats", [&](auto& n, auto& f) { m->SetFloat(n, f); }, error) &&
              ReadValueMap<int>(
                  v, "ints", [&](auto& n, auto& i) { m->SetInt(n, i); }, error) &&
              ReadValueMap<Vector4>(
                  v, "vectors", [&](auto& n, auto& x) { m->SetVector(n, x); }, error) &&
              ReadValueMap<std::string>(
                  v, "textures",
                  [&](auto& n, auto& path) { m->SetTexture(n, Resources::Load<Texture2D>(path)); },
                  error);
    if (!ok) return nullptr;
    if (v.Has("keywords")) {
        std::vector<std::string> keys;
        if (!ReadValue(v["keywords"], keys, ctx, error)) return nullptr;
        for (auto& k : keys)
            m->EnableKeyword(k);
    }
    if (v.Has("renderQueue") && !ReadValue(v["renderQueue"], m->renderQueue, ctx, error))
        return nullptr;
    return m;
}

}  // namespace wb
