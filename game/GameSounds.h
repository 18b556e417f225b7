// The game's sound, beside its rules rather than in them: one component, kept across scene
// loads on the object that carries the 2D sound player (OrvSound2D), that plays the
// synthesised clips of "Audio/" when the game does something worth hearing:
//   - the background tune, in a loop, ducked under the effects by the mixer (on a page, from
//     when its file has come: it is fetched after the game has started);
//   - while a colour pours (the game controller's pour flag; in level 1 once the water
//     babies' sand flows; in level 4 while the funnel's sand stream shows), the pour in a
//     loop: sand in levels 1, 3 and 4, liquid in level 2, stopped in the frame the flag
//     clears;
//   - a pop at each water baby's break (the break effect being shown again), a splash when
//     a water baby lands in the bowl, a tap on every button of the level's canvas;
//   - a chime at each part change, a sparkle when the final show begins and when a picture
//     is saved (GameCues).
// Each effect is placed between the speakers by where it happens on screen (PanAt, PanOf):
// the pop where the water baby breaks, the splash where it lands, the tap at the button, the
// pour (following it every frame) at the bottle or the funnel's stream, the final show's
// sparkle at the bottle; the tune and the chime stay in the middle.
// It also puts the sound button on each level's canvas. Muting (the player's global mute
// switch) stops every effect and pauses the tune; nothing starts while muted.
#pragma once

#include <set>
#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class GameController;

class GameSounds : public Component {
public:
    static constexpr const char* kObjectName = "Sound";
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kSandPour = "SandPour";
    static constexpr const char* kLiquidPour = "LiquidPour";
    static constexpr const char* kPop = "Pop";
    static constexpr const char* kSplash = "Splash";
    static constexpr const char* kChime = "Chime";
    static constexpr const char* kSparkle = "Sparkle";
    static constexpr const char* kTap = "Tap";
    static constexpr float kMusicVolume = 1.0f;

    // Makes the kept object with the sound player and this component (the program does
    // this once, before its first scene).
    static GameSounds* Create();
    static GameSounds* Instance();

    // How far to either side a sound at the screen's edge is placed (1 would be one
    // speaker alone).
    static constexpr float kPanWidth = 0.7f;

    // Plays `clip` once at `volume`, placed at `pan` between the speakers (nothing while
    // muted); the effect id or -1.
    int Play(const std::string& clip, float volume, float pan = 0);
    // The placement of a sound at a point of the world as the main camera shows it, or at a
    // widget: -kPanWidth at the screen's left edge, kPanWidth at its right (0 without a
    // camera, or for a point behind it).
    static float PanAt(const Vector3& world);
    static float PanOf(const GameObject& widget);
    // The id of the pour loop sounding now, or -1.
    int PourEffect() const { return pourId_; }
    bool Muted() const { return muted_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(ComponentTypeBuilder<GameSounds>&) {}

private:
    void HearLevel(GameController& game);
    void HearButtons();
    void FollowPour(GameController* game);
    void PlacePour(GameController& game);
    void StopPour();
    void OnMute(bool muted);
    void StartMusic();

    Ref<GameController> level_;
    int pourId_ = -1;
    std::string pourClip_;
    // Pour clips that could not be played (missing or unreadable): not asked for again, so
    // the sound player reports each once rather than on every frame of every pour.
    std::set<std::string> unplayable_;
    int muteSubscription_ = 0;
    int cueSubscription_ = 0;
    bool muted_ = false;
    static constexpr int kMusicLookFrames = 30;
    bool waitingForMusic_ = false;
    int framesWaited_ = 0;
};

}  // namespace wb
