// Resources addressed by path under assets/: prefabs, materials, textures and sprites
// (and, through ResourceTraits, any other type a module adds, such as audio clips).
//
//   path "Prefab/Level1/Toy"   ->  assets/Prefab/Level1/Toy.prefab.json
//   material                   ->  <path>.mat.json
//   texture                    ->  <path>.png, or <path>.texture.json (a generated image)
//   sprite                     ->  <path>.sprite.json, or the whole texture at <path>
// A loaded resource is shared: every Load of the same path returns the same one, so a
// change to it reaches every user. A missing or malformed resource logs one line and
// returns none.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Value.h"
#include "engine/resources/Material.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/FieldReader.h"

namespace wb {

class GameObject;

// How a resource type is read from a path (without file ending) under the asset root.
// Specialise for new types: static std::shared_ptr<T> Load(const std::string& base,
// std::string& error); static constexpr const char* kind = "...".
template <class T>
struct ResourceTraits;

class Resources {
public:
    static void SetRoot(const std::string& assetsFolder);
    static const std::string& Root();
    // Absolute file name of `relative` under the asset root.
    static std::string FilePath(const std::string& relative);
    static bool Exists(const std::string& relative);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end())
            return std::static_pointer_cast<T>(it->second);
        auto res = LoadFresh<T>(path);
        if (res || RemembersMissing<T>()) cache[key] = res;
        return res;
    }
    // Whether a path of this kind that could not be loaded is remembered as missing (in the
    // cache, until UnloadAll), so that it is neither read nor reported again: a kind whose
    // traits say kRememberMissing (sounds, asked for at every play).
    template <class T>
    static constexpr bool RemembersMissing() {
        if constexpr (requires { ResourceTraits<T>::kRememberMissing; })
            return ResourceTraits<T>::kRememberMissing;
        return false;
    }
    // A copy of its own, not shared with other users of the path.
    template <class T>
    static std::shared_ptr<T> LoadFresh(const std::string& path) {
        std::string error;
        auto res = ResourceTraits<T>::Load(FilePath(path), error);
        if (!res) ReportMissing(ResourceTraits<T>::kind, path, error);
        return res;
    }
    // A prefab: an asset object tree, never drawn or ticked; copy it with Instantiate.
    static GameObject* LoadPrefab(const std::string& path);
    static void ReportMissing(const char* kind, const std::string& path, const std::string& why);
    // Forgets every cached resource (prefabs included).
    static void UnloadAll();

private:
    struct State;  // the current engine context's cache
    static State& S();
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Cache();
};

// Copies an object tree (a prefab or a live object) into the current scene, as a root or a
// child of `parent`, and wakes its components. References inside the tree point into the
// copy. nullptr for a null original.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

template <>
struct ResourceTraits<Texture2D> {
    static constexpr const char* kind = "texture";
    static std::shared_ptr<Texture2D> Load(const std::string& base, std::string& error);
};
template <>
struct ResourceTraits<Material> {
    static constexpr const char* kind = "material";
    static std::shared_ptr<Material> Load(const std::string& base, std::string& error);
};
template <>
struct ResourceTraits<Sprite> {
    static constexpr const char* kind = "sprite";
    static std::shared_ptr<Sprite> Load(const std::string& base, std::string& error);
};

// Resource fields of components read a resource path.
template <class T>
requires requires {
    ResourceTraits<T>::kind;
}
bool ReadValue(const Value& v, std::shared_ptr<T>& out, FieldContext&, std::string& err) {
    if (v.IsNull()) {
        out = nullptr;
        return true;
    }
    if (!v.IsString()) {
        err = std::string("expected a ") + ResourceTraits<T>::kind + " path";
        return false;
    }
    out = Resources::Load<T>(v.AsString());
    if (!out) err = std::string("missing ") + ResourceTraits<T>::kind + " \"" + v.AsString() + "\"";
    return out != nullptr;
}

}  // namespace wb
