/*
 * Turns prefab paths into shared object trees, one per path in each engine context. Load goes
 * through Source for the parsed file and hands it to an ObjectBuilder; both results are cached
 * until UnloadAll. Object references read from data files come back into Load when they name an
 * asset, so building one prefab can load others on the way.
 */
#include "engine/scene/Prefabs.h"

#include <map>
#include <set>

#include "engine/core/AssetRoot.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"

namespace wb {
namespace {

// The current engine context's prefabs, and those being built: one that asks for itself,
// directly or through another, would build for ever.
struct PrefabState : ContextState {
    std::map<std::string, Ref<GameObject>> loaded;
    std::map<std::string, Value> sources;  // by file: a new asset root reads anew
    std::set<std::string> building;
    void ReleaseObjects() override { Prefabs::UnloadAll(); }
};

PrefabState& S() {
    return EngineContext::Current().Get<PrefabState>();
}

std::map<std::string, Ref<GameObject>>& Loaded() {
    return S().loaded;
}

void ReportMissing(const std::string& path, const std::string& why) {
    Debug::LogError("Resources: cannot load prefab \"" + path + "\": " + why);
}

}  // namespace

GameObject* Prefabs::Load(const std::string& path) {
    auto& prefabs = Loaded();
    // An entry whose reference has become null counts as absent, so the prefab is built again and
    // the entry replaced below.
    if (auto it = prefabs.find(path); it != prefabs.end() && it->second) return it->second;
    // A prefab that asks for itself fails, and with it the outer request.
    std::set<std::string>& building = S().building;
    std::string file = AssetRoot::File(path) + ".prefab.json";
    if (building.count(path)) {
        ReportMissing(path, "it contains itself (" + file + ")");
        return nullptr;
    }
    std::string error;
    auto value = Source(path, error);
    if (!value) {
        ReportMissing(path, error);
        return nullptr;
    }
    ObjectBuilder builder(World::Default(), file, /*asset=*/true, path);
    // The path has to be marked before the build, since the builder's field reads can re-enter
    // Load. It is unmarked on failure too; otherwise a later request would be reported as
    // containing itself.
    building.insert(path);
    GameObject* root = builder.BuildPrefab(*value);
    building.erase(path);
    if (!root) {
        ReportMissing(path, "malformed (" + file + ")");
        return nullptr;
    }
    prefabs[path] = root;
    return root;
}

std::optional<Value> Prefabs::Source(const std::string& path, std::string& error) {
    auto& sources = S().sources;
    std::string file = AssetRoot::File(path) + ".prefab.json";
    if (auto it = sources.find(file); it != sources.end()) return it->second;
    auto value = Value::ParseFile(file, error);
    // Failures are not cached, so the next request tries the file again.
    if (!value) {
        error += " (" + file + ")";
        return std::nullopt;
    }
    sources[file] = *value;
    return value;
}

void Prefabs::UnloadAll() {
    // The roots are destroyed while the map still holds them; clearing it first would lose the
    // only list of what to destroy.
    for (auto& [path, root] : Loaded())
        if (root) World::Default().DestroyImmediate(root);
    Loaded().clear();
    S().sources.clear();
}

// ---- object references in data files -----------------------------------------------------

bool ReadObjectRef(const Value& v, GameObject*& out, FieldContext& ctx, std::string& err) {
    // A null value succeeds with no object, while an unresolved reference fails. Strings are
    // looked up through ctx.findObject, and without that function every string fails.
    out = nullptr;
    if (v.IsNull()) return true;
    if (v.IsObject() && v["asset"].IsString()) {
        out = Prefabs::Load(v["asset"].AsString());
        if (!out) err = "missing prefab \"" + v["asset"].AsString() + "\"";
        return out != nullptr;
    }
    if (!v.IsString()) {
        err = "expected an object path or {\"asset\": path}";
        return false;
    }
    out = ctx.findObject ? ctx.findObject(v.AsString()) : nullptr;
    if (!out) err = "no object at \"" + v.AsString() + "\"";
    return out != nullptr;
}

bool ReadValue(const Value& v, Ref<GameObject>& out, FieldContext& ctx, std::string& err) {
    GameObject* o = nullptr;
    // On failure `out` keeps its earlier value.
    if (!ReadObjectRef(v, o, ctx, err)) return false;
    out = o;
    return true;
}

}  // namespace wb
