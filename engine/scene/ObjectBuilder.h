// Builds object trees from data-file values (scenes and prefabs).
//
// An object is {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale" (number or [x, y, z]), "prefab" (a prefab path to copy first), "components":
// [{"type": "ClassName", "enabled": true, <field>: <value>, ...}], "children": [...]}.
// Fields are read after the whole file is built, so references may point anywhere in it.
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

    // `asset`: build an asset tree (a prefab) rather than scene objects.
    ObjectBuilder(World& world, std::string file, bool asset);

    // Builds every object of `objects` (an array) as roots and wakes them. On any error
    // logs one line "<file>: <reason>" and returns false; what could be built stays.
    bool BuildScene(const Value& objects, std::vector<GameObject*>* roots = nullptr);
    // Builds one object tree (a prefab); nullptr after logging the reason.
    GameObject* BuildPrefab(const Value& object);

private:
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        Value fields;
        std::string where;
    };
    GameObject* Build(const Value& v, GameObject* parent, const std::string& where,
                      std::string& err, int depth = 0);
    bool AddComponents(GameObject* o, const Value& list, const std::string& where,
                       std::string& err);
    bool ApplyPlacement(GameObject* o, const Value& v, std::string& err);
    bool ReadAllFields(std::string& err);
    GameObject* Resolve(const std::string& path) const;

    World& world_;
    std::string file_;
    bool asset_;
    std::vector<GameObject*> roots_;
    std::vector<PendingFields> pending_;
};

}  // namespace wb
