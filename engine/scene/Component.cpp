/*
 * Connects a component to the rest of the engine: its owner pointer leads to the GameObject, and
 * from there to the World that runs sequences and hears of enable changes. The pointer is null
 * until GameObject::AddExisting sets it, so transform() and the sequence calls need an attached
 * component. SetEnabled and isActiveAndEnabled also work before that.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace wb {

// The owner and the lifecycle flags keep their defaults, so a copy starts unattached, with no hook
// marked as run.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->world().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence, const std::string& name) {
    return gameObject_->world().StartSequence(this, std::move(sequence), name);
}

void Component::StopSequence(SequenceHandle handle) {
    gameObject_->world().StopSequence(handle);
}

void Component::StopSequence(const std::string& name) {
    gameObject_->world().StopSequence(this, name);
}

void Component::StopAllSequences() {
    gameObject_->world().StopSequencesOf(this);
}

namespace {
// Both parameters are taken by value because the coroutine outlives the Invoke call; a reference
// would dangle after the first wait.
Sequence InvokeAfter(std::function<void()> action, float seconds) {
    if (seconds > 0)
        co_await WaitSeconds(seconds);
    else
        co_await NextFrame();
    action();
}
}  // namespace

SequenceHandle Component::Invoke(std::function<void()> action, float seconds,
                                 const std::string& name) {
    return StartSequence(InvokeAfter(std::move(action), seconds), name);
}

const std::string& Component::TypeName() const {
    static const std::string none;
    // typeid gives the dynamic type, so an unregistered subclass of a registered class gets the
    // empty name.
    const ComponentType* t = ComponentRegistry::FindByType(typeid(*this));
    return t ? t->name : none;
}

}  // namespace wb
