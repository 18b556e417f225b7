/*
 * Turns paths under the asset root into shared objects and copies object trees into a world. The
 * Load templates in the header consult a cache held by the current engine context, and on a miss
 * call the ResourceTraits loader for the type with a base path that has no file ending. Each
 * loader adds its own endings and returns nullptr with a reason, which ReportMissing logs.
 * Failures are not cached, so a later Load tries the file again. Prefabs are kept apart, in
 * Prefabs.
 */
#include "engine/resources/Resources.h"

#include <filesystem>

#include "engine/core/AssetRoot.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace wb {

struct Resources::State : ContextState {
    // The key pairs the type with the path, so one path can hold both a texture and a sprite.
    // shared_ptr<void> still destroys the real type, because the deleter is kept from its
    // creation.
    std::map<Key, std::shared_ptr<void>> cache;
    // Drops only the cache's own references; an object that someone else still holds lives on.
    void ReleaseObjects() override { cache.clear(); }
};

Resources::State& Resources::S() {
    return EngineContext::Current().Get<State>();
}

namespace {

// The error_code overload makes an unreadable or absent path give false instead of throwing. A
// folder gives false as well.
bool FileExists(const std::string& f) {
    std::error_code ec;
    return fs::is_regular_file(f, ec);
}

}  // namespace

void Resources::SetRoot(const std::string& folder) {
    AssetRoot::Set(folder);
}
const std::string& Resources::Root() {
    return AssetRoot::Get();
}
std::string Resources::FilePath(const std::string& relative) {
    return AssetRoot::File(relative);
}
// Adds no ending, unlike the loaders, so the caller passes the complete file name.
bool Resources::Exists(const std::string& relative) {
    return FileExists(FilePath(relative));
}

std::map<Resources::Key, std::shared_ptr<void>>& Resources::Cache() {
    return S().cache;
}

void Resources::ReportMissing(const char* kind, const std::string& path, const std::string& why) {
    Debug::LogError(std::string("Resources: cannot load ") + kind + " \"" + path + "\": " + why);
}

// Objects already handed out stay valid through their shared_ptr, but the next Load of the same
// path builds a new one, so old and new users no longer share.
void Resources::UnloadAll() {
    Cache().clear();
    Prefabs::UnloadAll();
}

GameObject* Resources::LoadPrefab(const std::string& path) {
    return Prefabs::Load(path);
}

std::shared_ptr<Texture2D> ResourceTraits<Texture2D>::Load(const std::string& base,
                                                           std::string& error) {
    // The PNG wins when both files exist, and a broken PNG is an error rather than a reason to try
    // the generated image.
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
    // Both sizes are required. A wrong type and a value out of range end in the same message,
    // which replaces the one from ReadValue.
    if (!ReadValue((*v)["width"], w, ctx, error) || !ReadValue((*v)["height"], h, ctx, error) ||
        w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        error = file + ": width and height must be whole numbers in 1..8192";
        return nullptr;
    }
    if (v->Has("color") && !ReadValue((*v)["color"], c, ctx, error)) return nullptr;
    auto tex = std::make_shared<Texture2D>(w, h, c);
    // Any other filter value, or none, leaves the texture's default, Bilinear.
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
    // The name is the last part of the path: "Props/Wood" gives "Wood". A material built directly
    // by FromValue gets no name.
    if (m) m->name = fs::path(base).filename().string();
    return m;
}

std::shared_ptr<Sprite> ResourceTraits<Sprite>::Load(const std::string& base, std::string& error) {
    std::string file = base + ".sprite.json";
    // An existing .sprite.json decides alone: if it is malformed the load fails, without falling
    // back to the whole texture.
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
    // Load puts the asset root in front of its path again, so the root must come off here: root
    // "assets" and base "assets/UI/Button" give "UI/Button". Going through Load makes the sprite
    // share the cached texture.
    std::string rel = fs::relative(base, Resources::Root()).string();
    auto s = Sprite::FromTexture(Resources::Load<Texture2D>(rel));
    if (!s) error = "its texture is unreadable (" + base + ")";
    return s;
}

// ---- instantiation ----------------------------------------------------------------------

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    return original->world().Clone(original, parent ? parent->gameObject() : nullptr);
}

// The copy is placed between BeginBatch and EndBatch, and handed to EndBatch only once its
// position and rotation are set. Keep the placement inside that pair.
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
