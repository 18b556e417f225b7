/*
 * Turns the pointer state settled for the frame into calls on components. Update reads the down
 * and up flags of InputState, sends releases first, then makes a single pick that serves both the
 * hover change and the presses. The flags last one frame, so it has to run once after each
 * InputState::BeginFrame. What was hovered or pressed is remembered between frames in Refs, not
 * raw pointers.
 */
#include "engine/input/PointerEvents.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/detail/InputState.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace wb {

using input_detail::InputState;

PointerEvents::Pick PointerEvents::PickObject() const {
    Pick pick;
    if (!screenRay_ || !pick_ || !InputState::Get().pointerPresent()) return pick;
    if (overWidget_ && overWidget_()) return pick;
    std::optional<Ray> ray = screenRay_(InputState::Get().pointer());
    std::optional<Hit> hit = ray ? pick_(*ray, maxDistance, eventMask) : std::nullopt;
    if (!hit) return pick;
    pick.object = hit->object;
    pick.hasHit = true;
    pick.point = hit->point;
    pick.normal = hit->normal;
    pick.distance = hit->distance;
    return pick;
}

PointerEventData PointerEvents::Data(const Pick& pick, int button) const {
    const InputState& in = InputState::Get();
    PointerEventData d;
    d.position = in.pointer();
    d.delta = in.pointerDelta();
    d.button = button;
    // An up event keeps the id of its press (the finger may have lifted already).
    bool released = in.Button(button).up;
    // The finger is already cleared from the input state when its release is seen: without the
    // stored id, a lifted finger 5 would be reported as -1, the mouse's primary button.
    d.pointerId = released ? pressPointerId_[button]
                           : (in.pointerFinger() >= 0 ? in.pointerFinger() : -1 - button);
    d.pointerEnter = pick.object;
    d.pressPosition = pressPosition_[button];
    d.pointerPress = pressed_[button].Get();
    d.hasHit = pick.hasHit;
    d.worldPosition = pick.point;
    d.worldNormal = pick.normal;
    d.hitDistance = pick.distance;
    return d;
}

void PointerEvents::Send(GameObject* target, void (Component::*hook)(const PointerEventData&),
                         const PointerEventData& data) {
    if (!target) return;
    // A handler may add, hide or destroy components: walk a copy.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        receivers.emplace_back(c.get());
    // Each receiver is checked when its turn comes, so a component that an earlier handler
    // disabled is skipped.
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) (c->*hook)(data);
    }
}

void PointerEvents::Update() {
    const InputState& in = InputState::Get();
    for (int b = 0; b < InputState::kButtons; ++b) {
        if (!in.Button(b).up) continue;
        GameObject* pressed = pressed_[b].Get();
        if (pressed) Send(pressed, &Component::OnPointerUp, Data(Pick{}, b));
        // Cleared only after the event is built, because Data reads pressed_ to fill pointerPress.
        pressed_[b] = nullptr;
    }
    Pick pick = PickObject();
    GameObject* previous = hovered_.Get();
    if (pick.object != previous) {
        // Stored before the sends, so a handler that asks hovered() already gets the new object.
        hovered_ = pick.object;
        Send(previous, &Component::OnPointerExit, Data(pick, 0));
        Send(pick.object, &Component::OnPointerEnter, Data(pick, 0));
    }
    for (int b = 0; b < InputState::kButtons; ++b) {
        if (!in.Button(b).down || !pick.object) continue;
        // The press is recorded before Data runs, which copies it into the event. A press over
        // nothing records nothing, so its release is sent to no one.
        pressed_[b] = pick.object;
        pressPosition_[b] = in.pointer();
        pressPointerId_[b] = in.pointerFinger() >= 0 ? in.pointerFinger() : -1 - b;
        Send(pick.object, &Component::OnPointerDown, Data(pick, b));
    }
}

}  // namespace wb
