// The sound button of a level's panel: a loudspeaker in the top left corner that switches
// the game's sound off and on again. Its state is the 2D sound player's global mute switch,
// kept in the settings, so a restart finds it as it was left; the icon shows it (sound
// waves when on, a cross when off) and follows the switch however it is set.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Image;

class SoundButton : public Component {
public:
    static constexpr const char* kName = "SoundButton";
    static constexpr const char* kOnSprite = "Sprits/GameUI/Icons/Sound";
    static constexpr const char* kOffSprite = "Sprits/GameUI/Icons/SoundOff";

    // Makes the button (named kName, with its icon as child "Icon") as the last child of
    // `canvas`, or returns the one it already has.
    static SoundButton* AddTo(GameObject* canvas);

    // Sets the mute switch to the other state.
    void Toggle();
    // Whether the icon shows the sound as off.
    bool ShowsMuted() const { return showsMuted_; }

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(ComponentTypeBuilder<SoundButton>&) {}

private:
    void Show(bool muted);

    Ref<Image> icon_;
    bool showsMuted_ = false;
    int subscription_ = 0;
};

}  // namespace wb
