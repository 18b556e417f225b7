/*
 * Keeps two tables in the current engine context: shader declarations by name, and the global
 * properties and keywords. Materials read the declarations through Find for their defaults. Global
 * setters pass through Store, which raises one shared revision only on a real change, so a reader
 * can compare a single number instead of every map. A different current context sees different
 * tables.
 */
#include "engine/resources/Shader.h"

#include <algorithm>

#include "engine/core/EngineContext.h"

namespace wb {
namespace {
struct ShaderState : ContextState {
    std::map<std::string, ShaderInfo> declarations;
    Shader::Globals globals;
};
ShaderState& S() {
    return EngineContext::Current().Get<ShaderState>();
}
std::map<std::string, ShaderInfo>& Declarations() {
    return S().declarations;
}
Shader::Globals& G() {
    return S().globals;
}
// Returns a copy, so later changes to the global do not reach the caller. A missing name gives
// T{}: 0 for numbers, an empty vector for arrays.
template <class T>
T Lookup(const std::map<std::string, T>& m, const std::string& k, T fallback = T{}) {
    auto it = m.find(k);
    return it == m.end() ? fallback : it->second;
}
// Keeps the first kMaxArray entries: 100 values become 64, and 10 stay 10.
template <class T>
std::vector<T> Capped(const std::vector<T>& v) {
    return std::vector<T>(v.begin(), v.begin() + std::min<size_t>(v.size(), Shader::kMaxArray));
}
}  // namespace

bool ShaderInfo::Declares(const std::string& p) const {
    return colors.count(p) || floats.count(p) || ints.count(p) || vectors.count(p) ||
           textures.count(p);
}

// Replaces an earlier declaration of the same name as a whole; properties of the two are not
// merged.
void Shader::Declare(const ShaderInfo& info) {
    Declarations()[info.name] = info;
}

// The pointer aims into the map. std::map does not move its nodes, so declaring further shaders
// leaves it valid, and redeclaring this one changes what it points to.
const ShaderInfo* Shader::Find(const std::string& name) {
    auto it = Declarations().find(name);
    return it == Declarations().end() ? nullptr : &it->second;
}

// Stores a global and bumps the revision only when the value changes, so publishing the
// same placement every frame costs the renderer nothing.
namespace {
template <class M, class V>
void Store(M& map, const std::string& n, const V& v) {
    auto it = map.find(n);
    // Presence is tested as well as equality, so storing 0 under a new name counts as a change. A
    // float NaN never equals itself and raises the revision on every call.
    if (it != map.end() && it->second == v) return;
    map[n] = v;
    ++G().revision;
}
}  // namespace

void Shader::SetGlobalFloat(const std::string& n, float v) {
    Store(G().floats, n, v);
}
void Shader::SetGlobalInt(const std::string& n, int v) {
    Store(G().ints, n, v);
}
void Shader::SetGlobalVector(const std::string& n, const Vector4& v) {
    Store(G().vectors, n, v);
}
// Colours live in the vectors map, so a colour and a vector of the same name are one global,
// readable through either getter.
void Shader::SetGlobalColor(const std::string& n, const Color& c) {
    SetGlobalVector(n, c.ToVector());
}
void Shader::SetGlobalFloatArray(const std::string& n, const std::vector<float>& v) {
    // Capping comes before the comparison, so a difference beyond entry 64 does not count as a
    // change.
    Store(G().floatArrays, n, Capped(v));
}
void Shader::SetGlobalVectorArray(const std::string& n, const std::vector<Vector4>& v) {
    Store(G().vectorArrays, n, Capped(v));
}

float Shader::GetGlobalFloat(const std::string& n) {
    return Lookup(G().floats, n);
}
int Shader::GetGlobalInt(const std::string& n) {
    return Lookup(G().ints, n);
}
Vector4 Shader::GetGlobalVector(const std::string& n) {
    return Lookup(G().vectors, n);
}
Color Shader::GetGlobalColor(const std::string& n) {
    Vector4 v = GetGlobalVector(n);
    return {v.x, v.y, v.z, v.w};
}
std::vector<float> Shader::GetGlobalFloatArray(const std::string& n) {
    return Lookup(G().floatArrays, n);
}
std::vector<Vector4> Shader::GetGlobalVectorArray(const std::string& n) {
    return Lookup(G().vectorArrays, n);
}
// Looks at properties only; an enabled keyword is not a global in this sense.
bool Shader::HasGlobal(const std::string& n) {
    const Globals& g = G();
    return g.floats.count(n) || g.ints.count(n) || g.vectors.count(n) || g.floatArrays.count(n) ||
           g.vectorArrays.count(n);
}

void Shader::EnableKeyword(const std::string& k) {
    if (G().keywords.insert(k).second) ++G().revision;
}
void Shader::DisableKeyword(const std::string& k) {
    if (G().keywords.erase(k)) ++G().revision;
}
bool Shader::IsKeywordEnabled(const std::string& k) {
    return G().keywords.count(k) > 0;
}
const std::set<std::string>& Shader::GlobalKeywords() {
    return G().keywords;
}
const Shader::Globals& Shader::globals() {
    return G();
}
// The revision carries on instead of restarting: from 7 it goes to 8. A fresh Globals starts at 1,
// which a reader might already have seen and take for unchanged. It must be read before the
// assignment wipes it. Shader declarations stay.
void Shader::ResetGlobals() {
    uint64_t rev = G().revision + 1;
    G() = Globals{};
    G().revision = rev;
}

}  // namespace wb
