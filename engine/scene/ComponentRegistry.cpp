/*
 * Keeps one process-wide table of component classes, which object building and type lookups read.
 * Add creates or reuses an entry, and RegisterComponent then fills in its factories, fields and
 * methods. Lookups go by registered name or by exact C++ type, so a class has to be registered
 * before data that names it is loaded.
 */
#include "engine/scene/ComponentRegistry.h"

namespace wb {
namespace {
// byName owns the entries and byType only points at them, so an entry must not be removed from
// byName alone.
struct Tables {
    std::map<std::string, std::unique_ptr<ComponentType>> byName;
    std::map<std::type_index, ComponentType*> byType;
};
// Type information, not engine state: filled by the Register*Components() functions and the
// same for every engine context, so it is the process's.
Tables& Get() {
    static Tables tables;
    return tables;
}
}  // namespace

const FieldInfo* ComponentType::FindField(const std::string& field) const {
    // The result points into the vector, so registering the class again invalidates it.
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(const std::string& method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

ComponentType& ComponentRegistry::Add(const std::string& name, std::type_index type) {
    Tables& t = Get();
    auto& slot = t.byName[name];
    // A repeated name keeps its entry's address, so ComponentType pointers already handed out stay
    // valid.
    if (!slot) slot = std::make_unique<ComponentType>();
    slot->name = name;
    slot->type = type;
    t.byType[type] = slot.get();
    return *slot;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& m = Get().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
    auto& m = Get().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, t] : Get().byName)
        out.push_back(name);
    return out;
}

}  // namespace wb
