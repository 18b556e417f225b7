// Registry of component classes by name, with their public fields, so that scene and prefab
// files can create components and set fields, and Instantiate can copy them.
//
// A module registers its classes once at start-up:
//   RegisterComponent<GameController>("GameController")
//       .Field("dust", &GameController::dust)
//       .Field("goldDust", &GameController::goldDust);
// or, for private fields, gives the class `static void Reflect(ComponentTypeBuilder<T>&)`.
// `.Method("Color1", &UIManager::Color1)` names an operation that buttons can be bound to;
// an operation taking one integer (`.Method("SwitchScene", &SceneSwitch::SwitchScene)`) is
// what a drop-down's value-changed bindings call with the chosen value.
// Registering a class again replaces its fields and methods.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"

namespace wb {

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Value&, FieldContext&, std::string&)> read;
    std::function<void(Component&, const RemapTable&)> remap;
};

// A public operation that data files may bind to by name (a button's "UIManager.Color1"):
// `call` for one without arguments, `callInt` for one taking an integer.
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
    std::function<void(Component&, int)> callInt;
};

struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* FindField(const std::string& field) const;
    const MethodInfo* FindMethod(const std::string& method) const;
};

class ComponentRegistry {
public:
    static ComponentType& Add(const std::string& name, std::type_index type);
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* FindByType(std::type_index type);
    static std::vector<std::string> Names();
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    // A field of T or of one of its base classes.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Field(const std::string& name,
                                                                     V Owner::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const Value& v, FieldContext& ctx, std::string& err) {
            return ReadValue(v, static_cast<T&>(c).*member, ctx, err);
        };
        f.remap = [member](Component& c, const RemapTable& table) {
            RemapValue(static_cast<T&>(c).*member, table);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    ComponentTypeBuilder& Method(const std::string& name, void (T::*method)()) {
        type_.methods.push_back(
            {name, [method](Component& c) { (static_cast<T&>(c).*method)(); }, nullptr});
        return *this;
    }
    ComponentTypeBuilder& Method(const std::string& name, void (T::*method)(int)) {
        type_.methods.push_back(
            {name, nullptr, [method](Component& c, int v) { (static_cast<T&>(c).*method)(v); }});
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T>
ComponentTypeBuilder<T> RegisterComponent(const std::string& name) {
    ComponentType& t = ComponentRegistry::Add(name, typeid(T));
    t.fields.clear();
    t.methods.clear();
    if constexpr (std::is_default_constructible_v<T>)
        t.create = [] { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        t.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    ComponentTypeBuilder<T> builder(t);
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    return builder;
}

}  // namespace wb
