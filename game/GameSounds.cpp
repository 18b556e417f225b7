#include "game/GameSounds.h"

#include <algorithm>
#include <functional>

#include "bottle/WishingBottle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/OrvSound2D.h"
#include "game/GameController.h"
#include "game/GameCues.h"
#include "game/SoundTriggers.h"
#include "ui/SoundButton.h"

namespace wb {
namespace {

// Loudness of each sound (the clips are made at their own levels; these balance them).
constexpr float kTapVolume = 0.63f;
constexpr float kPopVolume = 0.88f;
constexpr float kSplashVolume = 0.57f;
constexpr float kChimeVolume = 0.76f;
constexpr float kSparkleVolume = 0.88f;
constexpr float kPictureSparkleVolume = 0.63f;
constexpr float kSandPourVolume = 0.95f;
constexpr float kLiquidPourVolume = 1.0f;

// The live game sounds of the current context.
struct GameSoundsState : ContextState {
    Ref<GameSounds> instance;
};

Ref<GameSounds>& InstanceRef() {
    return EngineContext::Current().Get<GameSoundsState>().instance;
}

// Sand or liquid pours into the bottle: while the pour flag is up (in level 1 once the
// water babies' sand flows); in level 4, which pours no colours of the player's, while the
// funnel's sand stream shows.
bool Pouring(const GameController& game) {
    if (game.IsChristmas()) {
        GameObject* stream = game.MultipleParticle();
        return stream && stream->activeInHierarchy();
    }
    return game.IsAddLiquid() && (!game.IsWaterBaby() || game.Yes());
}

// The bottle (or ball) of the level: the one being filled once there is one.
GameObject* BottleOf(const GameController& game) {
    if (WishingBottle* bottle = game.GameBottle()) return bottle->gameObject();
    return game.BigBottle();
}

// Where the pour is heard: the funnel's stream in level 4, else the bottle being filled.
GameObject* PourPlace(const GameController& game) {
    return game.IsChristmas() ? game.MultipleParticle() : BottleOf(game);
}

// A horizontal pixel as a placement between the speakers.
float PanOfPixel(float x) {
    const float across = x / static_cast<float>(std::max(1, Screen::width()));
    return std::clamp(2 * across - 1, -1.0f, 1.0f) * GameSounds::kPanWidth;
}

void Place(int effect, float pan) {
    if (PlayingEffectInfo* info = OrvSound2D::FindEffect(effect))
        if (info->Source) info->Source->panStereo = pan;
}

void ForEachButton(Transform& t, const std::function<void(Button&)>& fn) {
    if (auto* button = t.gameObject()->GetComponent<Button>()) fn(*button);
    for (Transform* child : t.children())
        ForEachButton(*child, fn);
}

// Reuses a component that is already there, so wiring the same object twice does not double its
// sound. A null object gives null, which callers must check.
template <typename T>
T* AddOnce(GameObject* object) {
    if (!object) return nullptr;
    if (T* existing = object->GetComponent<T>()) return existing;
    return object->AddComponent<T>();
}

}  // namespace

GameSounds* GameSounds::Create() {
    GameObject* object = GameObject::Create(kObjectName);
    GameObject::DontDestroyOnLoad(object);
    object->AddComponent<OrvSound2D>();
    return object->AddComponent<GameSounds>();
}

GameSounds* GameSounds::Instance() {
    return InstanceRef().Get();
}

void GameSounds::Awake() {
    InstanceRef() = this;
    muted_ = OrvSound2D::Mute();
    Ref<GameSounds> self(this);
    muteSubscription_ = OrvSound2D::OnMuteCallback.Add([self](bool muted) {
        if (self) self->OnMute(muted);
    });
    cueSubscription_ = GameCues::Subscribe([self](GameCue cue) {
        if (!self) return;
        if (cue == GameCue::PartChange) self->Play(kChime, kChimeVolume);
        if (cue == GameCue::FinalShow) {
            const GameController* game = GameController::Instance();
            GameObject* bottle = game ? BottleOf(*game) : nullptr;
            self->Play(kSparkle, kSparkleVolume,
                       bottle ? PanAt(bottle->transform().position()) : 0.0f);
        }
        if (cue == GameCue::PictureSaved) self->Play(kSparkle, kPictureSparkleVolume);
    });
}

void GameSounds::Start() {
    StartMusic();
}

// A page fetches the tune's file after the game has started: until it is there, it is looked
// for every kMusicLookFrames frames and starts when it comes.
void GameSounds::StartMusic() {
    if (!OrvSound2D::ClipExists(kMusic)) {
        if (!waitingForMusic_)
            Debug::Log(std::string("GameSounds: no ") + kMusic + " yet; it starts when it comes");
        waitingForMusic_ = true;
        return;
    }
    if (waitingForMusic_) Debug::Log(std::string("GameSounds: ") + kMusic + " has come; it starts");
    waitingForMusic_ = false;
    OrvSound2D::PlayBackgroundMusicAnew(kMusic, kMusicVolume);
    if (AudioSource* music = OrvSound2D::BgAudioSource()) music->duckUnderOthers = true;
    if (muted_) OrvSound2D::PauseBackgroundMusic();
}

void GameSounds::OnDestroy() {
    StopPour();
    OrvSound2D::OnMuteCallback.Remove(muteSubscription_);
    GameCues::Unsubscribe(cueSubscription_);
    // Cleared only if it still points here; an instance that has since taken the place keeps it.
    if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

int GameSounds::Play(const std::string& clip, float volume, float pan) {
    if (muted_) return -1;
    const int effect = OrvSound2D::PlayEffect(clip, false, volume);
    Place(effect, pan);  // a reused source is placed anew, also in the middle
    return effect;
}

float GameSounds::PanAt(const Vector3& world) {
    const Camera* camera = Camera::main();
    if (!camera) return 0;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return screen.z > 0 ? PanOfPixel(screen.x) : 0.0f;
}

float GameSounds::PanOf(const GameObject& widget) {
    const auto* rect = widget.GetComponent<RectTransform>();
    return rect ? PanOfPixel(rect->ScreenRect().center().x) : 0.0f;
}

void GameSounds::LateUpdate() {
    if (waitingForMusic_ && ++framesWaited_ % kMusicLookFrames == 0) StartMusic();
    GameController* game = GameController::Instance();
    if (game && game != level_.Get()) {
        level_ = game;
        HearLevel(*game);
    }
    FollowPour(game);
}

void GameSounds::HearLevel(GameController& game) {
    if (auto* pop = AddOnce<SoundOnShow>(game.BallBreak())) {
        pop->clip = kPop;
        pop->volume = kPopVolume;
        pop->armed = true;
    }
    if (auto* splash = AddOnce<SoundOnLanding>(game.Bow())) {
        splash->clip = kSplash;
        splash->volume = kSplashVolume;
    }
    // The sound button is added before HearButtons walks the canvas, so the walk can reach it too.
    if (GameObject* canvas = GameObject::Find("Canvas")) SoundButton::AddTo(canvas);
    HearButtons();
}

void GameSounds::HearButtons() {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) return;
    Ref<GameSounds> self(this);
    ForEachButton(canvas->transform(), [self](Button& button) {
        Ref<GameObject> pressed(button.gameObject());
        button.AddListener([self, pressed] {
            if (self) self->Play(kTap, kTapVolume, pressed ? PanOf(*pressed) : 0.0f);
        });
    });
}

// Checked after the frame's fixed steps, tweens and sequences, the last places the pour
// flag changes, and before the frame's sound is mixed: the loop starts and stops in the
// frame the flag does.
void GameSounds::FollowPour(GameController* game) {
    if (!game || muted_ || !Pouring(*game)) {
        StopPour();
        return;
    }
    const char* clip = game->IsLiquid() ? kLiquidPour : kSandPour;
    if (unplayable_.count(clip)) return;
    if (pourId_ < 0 || pourClip_ != clip || !OrvSound2D::IsPlaying(pourId_)) {
        StopPour();
        pourId_ = OrvSound2D::PlayEffect(clip, true,
                                         game->IsLiquid() ? kLiquidPourVolume : kSandPourVolume);
        pourClip_ = clip;
        // Unmuted, the player starts every clip it can read.
        if (pourId_ < 0 && !OrvSound2D::MuteSoundEffect()) unplayable_.insert(clip);
    }
    PlacePour(*game);
}

// The pour follows its place across the screen (the bottle turns and moves while it fills).
void GameSounds::PlacePour(GameController& game) {
    GameObject* place = PourPlace(game);
    Place(pourId_, place ? PanAt(place->transform().position()) : 0.0f);
}

void GameSounds::StopPour() {
    OrvSound2D::StopEffect(pourId_);
    pourId_ = -1;
}

// The flag is set first, so nothing new starts through Play or FollowPour. StopPour also resets
// pourId_; after unmuting, the next LateUpdate restarts the loop if the pour is still on.
void GameSounds::OnMute(bool muted) {
    muted_ = muted;
    if (muted) {
        StopPour();
        OrvSound2D::StopAllEffect();
        OrvSound2D::PauseBackgroundMusic();
    } else {
        OrvSound2D::ResumeBackgroundMusic();
    }
}

}  // namespace wb
