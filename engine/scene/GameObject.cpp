/*
 * Implements scene objects as owners of their components, with the World told about changes that
 * matter to it. Creation and searches use the default world, while destruction goes to the world
 * the object belongs to. Effective activity is not stored: it is worked out by walking the parent
 * chain, and SetActive and SendMessageUpwards both rely on that walk.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace wb {

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), world_(world) {}

GameObject::~GameObject() {
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name) {
    return World::Default().CreateObject(name);
}

GameObject* GameObject::Find(const std::string& name) {
    return World::Default().Find(name);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return World::Default().FindWithTag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return World::Default().FindAllWithTag(tag);
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->world().Destroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component && component->gameObject()) component->gameObject()->world().Destroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) object->world().DontDestroyOnLoad(object);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under a hidden ancestor the effective state cannot change, so only the flag is stored and
    // the world is not told. For example, SetActive(true) on a child of a hidden parent sets
    // activeSelf_ while activeInHierarchy() stays false.
    bool parentActive =
        !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) world_->OnActiveChanged(this, active);
}

Component* GameObject::AddExisting(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set and the component stored before OnComponentAdded, because code
    // reacting to it may use gameObject() or GetComponent.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    world_->OnComponentAdded(c);
    return c;
}

int GameObject::SendMessageUpwards(const std::string& method) {
    // A receiver may hide, destroy or re-parent objects: walk references taken up front.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = &transform_; t; t = t->parent())
        chain.emplace_back(t->gameObject());
    int calls = 0;
    for (const Ref<GameObject>& object : chain) {
        if (!object) continue;
        // Receivers are listed when the walk reaches their object. A component added to this
        // object during its calls is left out, but one added to an ancestor further up is still
        // included.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : object->components_)
            receivers.emplace_back(c.get());
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.Get();
            // Checked right before each call, so a receiver that hides the object or disables a
            // sibling stops the calls that would follow.
            if (!c || !c->isActiveAndEnabled()) continue;
            const ComponentType* type = ComponentRegistry::FindByType(typeid(*c));
            const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
            if (!m) continue;
            m->call(*c);
            ++calls;
        }
    }
    return calls;
}

}  // namespace wb
