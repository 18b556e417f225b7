// The first-time hint of a level's colour panel, a component on the panel itself: once the
// panel has shown for kDelay seconds of game time and no colour of it has been pressed, a
// hand appears over the first colour and points down at it, bobbing; the first press on any
// colour of the panel takes it away for the rest of the level. It only draws: none of the
// game's flags, timers or placements changes, and the hand (a child of the panel, gone with
// it) exists only while it shows.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Image;

class ColourHint : public Component {
public:
    static constexpr float kDelay = 4.0f;
    static constexpr const char* kHandName = "ColourHint";
    static constexpr const char* kSprite = "Sprits/GameUI/Icons/Hand";

    Ref<Image> first;  // the first colour's button (set in the scene)

    // The hand, while it shows.
    GameObject* Hand() const { return hand_; }
    // A colour of the panel has been pressed: the hint will not show again.
    bool Answered() const { return pressed_; }

    void Start() override;
    void Update() override;

    static void Reflect(ComponentTypeBuilder<ColourHint>& type);

private:
    void Appear();
    void Bob();
    void OnPress();

    float shownFor_ = 0;
    bool pressed_ = false;
    Ref<GameObject> hand_;
};

}  // namespace wb
