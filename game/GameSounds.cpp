#include "game/GameSounds.h"

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/sound/OrvSound2D.h"
#include "game/GameController.h"
#include "game/GameCues.h"
#include "game/SoundTriggers.h"
#include "ui/SoundButton.h"

namespace wb {
namespace {

// Loudness of each sound (the clips are made at their own levels; these balance them).
constexpr float kTapVolume = 0.5f;
constexpr float kPopVolume = 0.7f;
constexpr float kSplashVolume = 0.45f;
constexpr float kChimeVolume = 0.6f;
constexpr float kSparkleVolume = 0.7f;
constexpr float kPictureSparkleVolume = 0.5f;
constexpr float kSandPourVolume = 0.55f;
constexpr float kLiquidPourVolume = 0.6f;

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

void ForEachButton(Transform& t, const std::function<void(Button&)>& fn) {
    if (auto* button = t.gameObject()->GetComponent<Button>()) fn(*button);
    for (Transform* child : t.children())
        ForEachButton(*child, fn);
}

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
        if (cue == GameCue::FinalShow) self->Play(kSparkle, kSparkleVolume);
        if (cue == GameCue::PictureSaved) self->Play(kSparkle, kPictureSparkleVolume);
    });
}

void GameSounds::Start() {
    OrvSound2D::PlayBackgroundMusicAnew(kMusic, kMusicVolume);
    if (AudioSource* music = OrvSound2D::BgAudioSource()) music->duckUnderOthers = true;
    if (muted_) OrvSound2D::PauseBackgroundMusic();
}

void GameSounds::OnDestroy() {
    StopPour();
    OrvSound2D::OnMuteCallback.Remove(muteSubscription_);
    GameCues::Unsubscribe(cueSubscription_);
    if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

int GameSounds::Play(const std::string& clip, float volume) {
    if (muted_) return -1;
    return OrvSound2D::PlayEffect(clip, false, volume);
}

void GameSounds::LateUpdate() {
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
    if (GameObject* canvas = GameObject::Find("Canvas")) SoundButton::AddTo(canvas);
    HearButtons();
}

void GameSounds::HearButtons() {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) return;
    Ref<GameSounds> self(this);
    ForEachButton(canvas->transform(), [self](Button& button) {
        button.AddListener([self] {
            if (self) self->Play(kTap, kTapVolume);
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
    if (pourId_ >= 0 && pourClip_ == clip && OrvSound2D::IsPlaying(pourId_)) return;
    StopPour();
    pourId_ =
        OrvSound2D::PlayEffect(clip, true, game->IsLiquid() ? kLiquidPourVolume : kSandPourVolume);
    pourClip_ = clip;
}

void GameSounds::StopPour() {
    OrvSound2D::StopEffect(pourId_);
    pourId_ = -1;
}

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
