#include "engine/resources/Resources.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

std::string ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string FindDefaultRoot() {
    if (const char* env = std::getenv("WB_ASSETS")) return env;
    std::vector<fs::path> candidates = {fs::current_path() / "assets"};
    std::string exe = ExecutableFolder();
    if (!exe.empty()) {
        candidates.push_back(fs::path(exe) / "../../assets");  // build/bin -> repository
        candidates.push_back(fs::path(exe) / "assets");
    }
    if (const char* src = std::getenv("WB_SOURCE_DIR"))
        candidates.push_back(fs::path(src) / "assets");
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c).string();
    }
    return "assets";
}

}  // namespace

struct Resources::State : ContextState {
    std::string root = FindDefaultRoot();
    std::map<Key, std::shared_ptr<void>> cache;
    std::map<std::string, Ref<GameObject>> prefabs;
    // Prefabs being built: one that asks for itself, directly or through another, would
    // build for ever.
    std::set<std::string> building;
    void ReleaseObjects() override { UnloadAll(); }
};

Resources::State& Resources::S() {
    return EngineContext::Current().Get<State>();
}

namespace {

bool FileExists(const std::string& f) {
    std::error_code ec;
    return fs::is_regular_file(f, ec);
}

}  // namespace

void Resources::SetRoot(const std::string& folder) {
    S().root = folder;
}
const std::string& Resources::Root() {
    return S().root;
}
std::string Resources::FilePath(const std::string& relative) {
    return Root() + "/" + relative;
}
bool Resources::Exists(const std::string& relative) {
    return FileExists(FilePath(relative));
}

std::map<Resources::Key, std::shared_ptr<void>>& Resources::Cache() {
    return S().cache;
}

void Resources::ReportMissing(const char* kind, const std::string& path, const std::string& why) {
    Debug::LogError(std::string("Resources: cannot load ") + kind + " \"" + path + "\": " + why);
}

void Resources::UnloadAll() {
    Cache().clear();
    for (auto& [path, root] : S().prefabs)
        if (root) World::Default().DestroyImmediate(root);
    S().prefabs.clear();
}

GameObject* Resources::LoadPrefab(const std::string& path) {
    auto& prefabs = S().prefabs;
    if (auto it = prefabs.find(path); it != prefabs.end() && it->second) return it->second;
    // A prefab that asks for itself fails, and with it the outer request.
    std::set<std::string>& building = S().building;
    std::string file = FilePath(path) + ".prefab.json";
    if (building.count(path)) {
        ReportMissing("prefab", path, "it contains itself (" + file + ")");
        return nullptr;
    }
    std::string error;
    auto value = Value::ParseFile(file, error);
    if (!value) {
        ReportMissing("prefab", path, error + " (" + file + ")");
        return nullptr;
    }
    ObjectBuilder builder(World::Default(), file, /*asset=*/true);
    building.insert(path);
    GameObject* root = builder.BuildPrefab(*value);
    building.erase(path);
    if (!root) {
        ReportMissing("prefab", path, "malformed (" + file + ")");
        return nullptr;
    }
    prefabs[path] = root;
    return root;
}

std::shared_ptr<Texture2D> ResourceTraits<Texture2D>::Load(const std::string& base,
                                                           std::string& error) {
    if (FileExists(base + ".png")) return Texture2D::LoadPng(base + ".png", error);
    std::string file = base + ".texture.json";
    auto v = Value::ParseFile(file, error);
    if (!v) {
        error = "no " + base + ".png or .texture.json (" + error + ")";
        return nullptr;
    }
    FieldContext ctx;
    int w = 0, h = 0;
    Color c(1, 1, 1, 1);
    if (!ReadValue((*v)["width"], w, ctx, error) || !ReadValue((*v)["height"], h, ctx, error) ||
        w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        error = file + ": width and height must be whole numbers in 1..8192";
        return nullptr;
    }
    if (v->Has("color") && !ReadValue((*v)["color"], c, ctx, error)) return nullptr;
    auto tex = std::make_shared<Texture2D>(w, h, c);
    if ((*v)["filter"].IsString() && (*v)["filter"].AsString() == "point")
        tex->filterMode = FilterMode::Point;
    return tex;
}

std::shared_ptr<Material> ResourceTraits<Material>::Load(const std::string& base,
                                                         std::string& error) {
    std::string file = base + ".mat.json";
    auto v = Value::ParseFile(file, error);
    if (!v) {
        error += " (" + file + ")";
        return nullptr;
    }
    auto m = Material::FromValue(*v, error);
    if (!m) error += " (" + file + ")";
    if (m) m->name = fs::path(base).filename().string();
    return m;
}

std::shared_ptr<Sprite> ResourceTraits<Sprite>::Load(const std::string& base, std::string& error) {
    std::string file = base + ".sprite.json";
    if (FileExists(file)) {
        auto v = Value::ParseFile(file, error);
        auto s = v ? Sprite::FromValue(*v, error) : nullptr;
        if (!s) error += " (" + file + ")";
        return s;
    }
    if (!FileExists(base + ".png") && !FileExists(base + ".texture.json")) {
        error = "no " + file + ", " + base + ".png or .texture.json";
        return nullptr;  // one line, from the caller, not a second one for the texture
    }
    std::string rel = fs::relative(base, Resources::Root()).string();
    auto s = Sprite::FromTexture(Resources::Load<Texture2D>(rel));
    if (!s) error = "its texture is unreadable (" + base + ")";
    return s;
}

// ---- object references in data files -----------------------------------------------------

bool ReadObjectRef(const Value& v, GameObject*& out, FieldContext& ctx, std::string& err) {
    out = nullptr;
    if (v.IsNull()) return true;
    if (v.IsObject() && v["asset"].IsString()) {
        out = Resources::LoadPrefab(v["asset"].AsString());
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
    if (!ReadObjectRef(v, o, ctx, err)) return false;
    out = o;
    return true;
}

// ---- instantiation ----------------------------------------------------------------------

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    return original->world().Clone(original, parent ? parent->gameObject() : nullptr);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) return nullptr;
    World& w = original->world();
    w.BeginBatch();
    GameObject* o = w.Clone(original, parent ? parent->gameObject() : nullptr);
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    w.EndBatch({o});
    return o;
}

}  // namespace wb
