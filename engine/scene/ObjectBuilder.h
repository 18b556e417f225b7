// Builds object trees from data-file values (scenes and prefabs).
//
// An object is {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale" (number or [x, y, z]), "components": [{"type": "ClassName", "enabled": true,
// <field>: <value>, ...}], "children": [...]}, or an instance of a prefab ({"prefab": path,
// "overrides": {...}, ...}: PrefabInstances, expanded before anything is built). Fields are
// read after the whole file is built, so references may point anywhere in it: each path is
// read from the roots of the file that wrote it (a prefab's, within its copy).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace wb {

class Component;
struct ComponentType;
class GameObject;
class World;

class ObjectBuilder {
public:
    // Generations of "children" a file may nest (the walks over a tree recurse per level).
    static constexpr int kMaxDepth = 100;

    // `asset`: build an asset tree (a prefab, at `prefab`) rather than scene objects.
    ObjectBuilder(World& world, std::string file, bool asset, std::string prefab = "");

    // Builds every object of `objects` (an array) as roots and wakes them. On any error
    // logs one line "<file>: <reason>" and returns false; what could be built stays.
    bool BuildScene(const Value& objects, std::vector<GameObject*>* roots = nullptr);
    // Builds one object tree (a prefab); nullptr after logging the reason.
    GameObject* BuildPrefab(const Value& object);

private:
    // Where object paths are read from: the file's roots, or an instance's.
    struct Scope {
        std::vector<GameObject*> roots;
        bool oneObject;      // a prefab of one object: paths start below its root ("." is it)
        std::string prefab;  // the instance's, named in messages ("" for the file)
    };
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        Value fields;
        std::string where;
        size_t scope;  // of the fields not in fields["$fieldScopes"]
    };
    bool ScopeOf(const Value& mark, size_t& scope) const;
    bool Expand(const Value& objects, bool one, std::vector<Value>& entries, std::string& err);
    GameObject* Build(const Value& v, GameObject* parent, size_t scope, const std::string& where,
                      std::string& err, int depth = 0);
    bool AddComponents(GameObject* o, const Value& list, size_t scope, const std::string& where,
                       std::string& err);
    bool ApplyPlacement(GameObject* o, const Value& v, std::string& err);
    bool ReadAllFields(std::string& err);
    GameObject* Resolve(const Scope& scope, const std::string& path) const;

    World& world_;
    std::string file_;
    bool asset_;
    std::string prefab_;
    std::vector<GameObject*> roots_;
    std::vector<Scope> scopes_;  // 0: the file's; 1 + i: instance i of the expansion
    std::vector<PendingFields> pending_;
};

}  // namespace wb
