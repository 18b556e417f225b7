/*
 * Counts the game time a colour panel goes unpressed, then shows a bobbing hand at its first
 * colour. Start hooks OnPress to each button under the component's object. Update runs the clock,
 * makes the hand once through Appear and places it every frame through Bob, until OnPress sets
 * pressed_ and so stops Update for good.
 */
#include "ui/ColourHint.h"

#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace wb {
namespace {

const Vector2 kHandSize{128, 128};
const Color kHandTint{1, 0.92f, 0.78f, 1};  // a warm white, apart from the sky behind it
constexpr float kBobHeight = 18;            // canvas units the hand rises above the button's top
constexpr float kBobPeriod = 0.9f;
constexpr float kTwoPi = 6.2831853f;

void ForEachButton(Transform& t, const std::function<void(Button&)>& fn) {
    if (auto* button = t.gameObject()->GetComponent<Button>()) fn(*button);
    for (Transform* child : t.children())
        ForEachButton(*child, fn);
}

}  // namespace

void ColourHint::Start() {
    // The listener tests this reference before use, so a press that comes after the component is
    // gone does nothing.
    Ref<ColourHint> self(this);
    ForEachButton(transform(), [self](Button& button) {
        button.AddListener([self] {
            if (self) self->OnPress();
        });
    });
}

void ColourHint::Update() {
    // Appear and Bob use `first` without a check of their own, relying on this one.
    if (pressed_ || !first) return;
    shownFor_ += Time::deltaTime;
    if (shownFor_ < kDelay) return;
    if (!hand_) Appear();
    Bob();
}

// The hand beside the first colour (under the same parent, drawn after the panel's buttons),
// its fingertip at the button's top edge.
void ColourHint::Appear() {
    Transform* parent = first->transform().parent();
    if (!parent) return;
    GameObject* hand = GameObject::Create(kHandName);
    hand->transform().SetParent(parent, false);
    auto* rect = hand->AddComponent<RectTransform>();
    const auto* button = first->gameObject()->GetComponent<RectTransform>();
    if (button) {
        // With the button's anchors, the hand's anchoredPosition is measured from the same place,
        // so Bob can add an offset to the button's.
        rect->anchorMin = button->anchorMin;
        rect->anchorMax = button->anchorMax;
    }
    rect->sizeDelta = kHandSize;
    auto* image = hand->AddComponent<Image>();
    image->sprite = Resources::Load<Sprite>(kSprite);
    image->color = kHandTint;
    image->preserveAspect = true;
    // The hand must not take presses meant for what lies beneath it.
    image->raycastTarget = false;
    hand_ = hand;
}

void ColourHint::Bob() {
    auto* rect = hand_ ? hand_->GetComponent<RectTransform>() : nullptr;
    const auto* button = first->gameObject()->GetComponent<RectTransform>();
    if (!rect || !button) return;
    // Starts at 0, so the hand appears at mid-height (lift 9), reaches 18 after a quarter period
    // (0.225 s) and falls to 0 at 0.675 s.
    const float phase = std::sin(kTwoPi * (shownFor_ - kDelay) / kBobPeriod);
    const float lift = kBobHeight * (0.5f + 0.5f * phase);
    // For a button 100 units high the offset runs from 50 + 64 = 114 to 132.
    rect->anchoredPosition =
        button->anchoredPosition + Vector2(0, button->sizeDelta.y / 2 + kHandSize.y / 2 + lift);
}

void ColourHint::OnPress() {
    pressed_ = true;
    if (hand_) GameObject::Destroy(hand_.Get());
    hand_ = nullptr;
}

void ColourHint::Reflect(ComponentTypeBuilder<ColourHint>& t) {
    t.Field("first", &ColourHint::first);
}

}  // namespace wb
