// Reading component fields from data-file values, and remapping object references when a
// tree of objects is copied. Overloads cover the field types components use; a component
// with a field of another type gives its own ReadValue overload.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"

namespace wb {

// What a reading needs from the file being loaded.
struct FieldContext {
    // Resolves an object reference: a '/'-separated path from the file's root objects
    // ("Canvas/Panel/Color1"; "." is the prefab's root). Returns nullptr if absent.
    std::function<GameObject*(const std::string& path)> findObject;
    std::string file;   // for messages
    std::string where;  // the object and component being read, for messages
};

// Old object -> its copy, for references inside a copied tree.
struct RemapTable {
    std::unordered_map<const Object*, Object*> map;
    Object* Lookup(const Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    }
};

bool ReadValue(const Value& v, bool& out, FieldContext&, std::string& err);
bool ReadValue(const Value& v, int& out, FieldContext&, std::string& err);
bool ReadValue(const Value& v, float& out, FieldContext&, std::string& err);
bool ReadValue(const Value& v, double& out, FieldContext&, std::string& err);
bool ReadValue(const Value& v, std::string& out, FieldContext&, std::string& err);
bool ReadValue(const Value& v, Vector2& out, FieldContext&, std::string& err);
bool ReadValue(const Value& v, Vector3& out, FieldContext&, std::string& err);
bool ReadValue(const Value& v, Vector4& out, FieldContext&, std::string& err);
// Euler angles in degrees [x, y, z], or a quaternion {"x","y","z","w"}.
bool ReadValue(const Value& v, Quaternion& out, FieldContext&, std::string& err);
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ReadValue(const Value& v, Color& out, FieldContext&, std::string& err);
// An object path in the file, {"asset": "Prefab/Path"} for a loaded prefab, or null.
bool ReadObjectRef(const Value& v, GameObject*& out, FieldContext& ctx, std::string& err);
bool ReadValue(const Value& v, Ref<GameObject>& out, FieldContext& ctx, std::string& err);

template <class T>
requires std::is_base_of_v<Component, T>
bool ReadValue(const Value& v, Ref<T>& out, FieldContext& ctx, std::string& err) {
    GameObject* o = nullptr;
    if (!ReadObjectRef(v, o, ctx, err)) return false;
    if (!o) {
        out = nullptr;
        return true;
    }
    T* c = o->GetComponent<T>();
    if (!c) {
        err = "the referenced object has no component of the field's type";
        return false;
    }
    out = c;
    return true;
}

template <class E>
requires std::is_enum_v<E>
bool ReadValue(const Value& v, E& out, FieldContext& ctx, std::string& err) {
    int i = 0;
    if (!ReadValue(v, i, ctx, err)) return false;
    out = static_cast<E>(i);
    return true;
}

template <class T>
bool ReadValue(const Value& v, std::vector<T>& out, FieldContext& ctx, std::string& err) {
    if (!v.IsArray()) {
        err = std::string("expected an array, found ") + v.KindName();
        return false;
    }
    std::vector<T> items(v.Size());
    for (size_t i = 0; i < v.Size(); ++i)
        if (!ReadValue(v.AsArray()[i], items[i], ctx, err)) {
            err = "item " + std::to_string(i) + ": " + err;
            return false;
        }
    out = std::move(items);
    return true;
}

// Reads the object at v[key] (absent: nothing to do), each member a T handed to
// set(name, value); on a bad member puts "key.name: reason" in `error`.
template <class T, class Set>
bool ReadValueMap(const Value& v, const char* key, Set set, std::string& error) {
    const Value& m = v[key];
    if (m.IsNull()) return true;
    if (!m.IsObject()) {
        error = std::string("\"") + key + "\" must be an object";
        return false;
    }
    FieldContext ctx;
    for (const auto& [name, item] : m.AsObject()) {
        T value{};
        std::string err;
        if (!ReadValue(item, value, ctx, err)) {
            error = std::string(key) + "." + name + ": " + err;
            return false;
        }
        set(name, value);
    }
    return true;
}

// Resource fields (materials, textures, sprites, clips) are read from a resource path; the
// overload for each resource type lives with the type (Resources.h).

template <class T>
void RemapValue(T&, const RemapTable&) {}

template <class T>
void RemapValue(Ref<T>& r, const RemapTable& table) {
    if (Object* o = table.Lookup(r.Get())) r = dynamic_cast<T*>(o);
}

template <class T>
void RemapValue(std::vector<T>& items, const RemapTable& table) {
    for (T& item : items)
        RemapValue(item, table);
}

}  // namespace wb
