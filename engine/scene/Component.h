// Base class of every behaviour attached to a GameObject, with the engine's lifecycle hooks.
//
// Hooks, as the frame order calls them (docs/architecture.md):
//   Awake      once, when the object first becomes active (at once for AddComponent)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the component's first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate    every fixed step / frame while active and enabled
//   OnDisable  when hidden, disabled or destroyed while enabled
//   OnDestroy  once, when destroyed (also when its scene is unloaded)
// Hidden objects and disabled components get no calls.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"

namespace wb {

class GameObject;
class Transform;
struct Collision;
struct PointerEventData;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnApplicationQuit() {}

    // Timed sequences: run now to their first wait, then stepped each frame; they end when
    // this component is destroyed or its object hidden.
    SequenceHandle StartSequence(Sequence sequence, const std::string& name = "");
    void StopSequence(SequenceHandle handle);
    void StopSequence(const std::string& name);
    void StopAllSequences();

    // Calls `action` after `seconds` of scaled time (0: on the next frame's sequence step).
    SequenceHandle Invoke(std::function<void()> action, float seconds,
                          const std::string& name = "");

    // Registry name of this component's class ("" if not registered).
    const std::string& TypeName() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyed_ = false;
    uint64_t order_ = 0;  // creation order, for calls within a phase
};

}  // namespace wb
