/*
 * Builds the sound button under a canvas and keeps its icon in step with the global mute switch. A
 * press runs Toggle, which sets the switch and leaves the icon alone; the mute callback taken in
 * Awake calls Show, which swaps the sprite. OnDestroy gives the subscription back.
 */
#include "ui/SoundButton.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/OrvSound2D.h"

namespace wb {
namespace {

// Top left, clear of the save-picture button (top right) and of the panels (bottom).
const Vector2 kSize{96, 96};
const Vector2 kOffset{70, -62};
const Vector2 kIconSize{64, 64};

GameObject* Widget(const char* name, Transform& parent, Vector2 anchor, Vector2 size,
                   Vector2 offset) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent, false);
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors on one point the widget keeps `size` whatever its parent measures, and
    // `offset` counts from that point: from the top left {0, 1}, {70, -62} goes right and down.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return object;
}

}  // namespace

SoundButton* SoundButton::AddTo(GameObject* canvas) {
    if (!canvas) return nullptr;
    if (Transform* existing = canvas->transform().Find(kName))
        if (auto* button = existing->gameObject()->GetComponent<SoundButton>()) return button;
    GameObject* object = Widget(kName, canvas->transform(), {0, 1}, kSize, kOffset);
    auto* background = object->AddComponent<Image>();
    background->sprite = Resources::Load<Sprite>("Sprits/GameUI/ButtonBackgroundSelected");
    background->color = {1, 1, 1, 0.92f};
    GameObject* icon = Widget("Icon", object->transform(), {0.5f, 0.5f}, kIconSize, {0, 0});
    auto* image = icon->AddComponent<Image>();
    image->color = {0.22f, 0.2f, 0.26f, 1};
    image->preserveAspect = true;
    // The icon takes no presses, so they reach the background, whose object carries the Button.
    image->raycastTarget = false;
    auto* sound = object->AddComponent<SoundButton>();
    sound->icon_ = image;
    // icon_ has to be set by now: without it Show records the state but draws nothing.
    sound->Show(OrvSound2D::Mute());
    // The listener holds a Ref, so a press after the component is gone does nothing.
    Ref<SoundButton> self(sound);
    object->AddComponent<Button>()->AddListener([self] {
        if (self) self->Toggle();
    });
    return sound;
}

void SoundButton::Toggle() {
    OrvSound2D::SetMute(!OrvSound2D::Mute());
}

void SoundButton::Awake() {
    Ref<SoundButton> self(this);
    subscription_ = OrvSound2D::OnMuteCallback.Add([self](bool muted) {
        if (self) self->Show(muted);
    });
}

void SoundButton::OnDestroy() {
    OrvSound2D::OnMuteCallback.Remove(subscription_);
}

void SoundButton::Show(bool muted) {
    showsMuted_ = muted;
    if (icon_) icon_->sprite = Resources::Load<Sprite>(muted ? kOffSprite : kOnSprite);
}

}  // namespace wb
