/*
 * Runs the music channel, the audio listener and the mute switches of the 2D player. The static
 * calls find the live component through the context's state, so Awake has to claim that place
 * before they can reach a source. Music asked for by name is loaded, remembered by name and handed
 * to PlayBackground, which sets up the single source. Global mute acts on the listener's volume,
 * background mute on the source's own flag, so the two are independent.
 */
#include "framework/sound/OrvSound2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Settings.h"

namespace wb {
namespace {

constexpr const char* kMuteKey = "isSound2DMute";
constexpr const char* kMuteBackgroundKey = "isSound2DMuteBackground";
constexpr const char* kMuteEffectKey = "isSound2DMuteSoundEffect";

void Store(const char* key, bool on) {
    Settings::SetInt(key, on ? 1 : 0);
}

// A key never stored reads as 0, so sound is on by default; a stored 2 would also read as not
// muted.
bool Stored(const char* key) {
    return Settings::GetInt(key, 0) == 1;
}

}  // namespace

// ---- life cycle -------------------------------------------------------------------------

void OrvSound2D::Awake() {
    Ref<OrvSound2D>& live = State().s_instance;
    if (live) return;  // an extra player stays inert
    // Must come before SetBgAudioSource, which is static and finds this object through Player();
    // otherwise the new source would not be kept.
    live = this;
    InitAudioListener();
    AudioListener::SetVolume(Mute() ? 0.0f : 1.0f);
    SetBgAudioSource(gameObject()->AddComponent<AudioSource>());
}

void OrvSound2D::Start() {
    // An extra player fails this test, so just one housekeeping loop runs for the live player.
    if (Player() == this) StartSequence(Housekeeping(), "CheckEffectAudioSource");
}

Sequence OrvSound2D::Housekeeping() {
    for (;;) {
        co_await WaitSeconds(1.0f);
        CheckEffectAudioSource();
    }
}

void OrvSound2D::InitAudioListener() {
    if (!m_audioListener) m_audioListener = gameObject()->AddComponent<AudioListener>();
}

void OrvSound2D::CreateAudioListener() {
    if (OrvSound2D* p = Player()) p->InitAudioListener();
}

void OrvSound2D::RemoveAudioListener() {
    OrvSound2D* p = Player();
    if (!p) return;
    if (p->m_audioListener) GameObject::Destroy(p->m_audioListener.Get());
    // Clearing the reference lets a later CreateAudioListener add a fresh listener, since
    // InitAudioListener adds one just when none is held.
    p->m_audioListener = nullptr;
}

std::shared_ptr<AudioClip> OrvSound2D::LoadClip(const std::string& name) {
    return Resources::Load<AudioClip>(State().audioClipPathPrefix + name);
}

bool OrvSound2D::ClipExists(const std::string& name) {
    return !AudioClip::FileOf(Resources::FilePath(State().audioClipPathPrefix + name)).empty();
}

// ---- background music -------------------------------------------------------------------

void OrvSound2D::PlayBackgroundMusic(const std::string& name, float volume) {
    std::string& last = State().s_lastPlayingBgMusicName;
    if (name == last) return;
    auto clip = LoadClip(name);
    Debug::Log("PlayBackgroundMusic " + State().audioClipPathPrefix + name);
    if (!clip) {
        Debug::Log("OrvSound2D: not found audio clip " + name);
        return;
    }
    // Recorded after the load succeeded, so a missing clip leaves the old music and its name alone
    // and can be asked for again. Pausing does not clear the name: asking for the paused track
    // again returns early, and ResumeBackgroundMusic is the way to continue it.
    last = name;
    PlayBackgroundMusic(clip, volume);
}

// Skips the same-name test, so the current track starts over.
void OrvSound2D::PlayBackgroundMusicAnew(const std::string& name, float volume) {
    auto clip = LoadClip(name);
    if (!clip) {
        Debug::Log("OrvSound2D: not found audio clip " + name);
        return;
    }
    State().s_lastPlayingBgMusicName = name;
    PlayBackgroundMusic(clip, volume);
}

void OrvSound2D::PlayBackgroundMusic(std::shared_ptr<AudioClip> clip, float volume) {
    if (OrvSound2D* p = Player()) p->PlayBackground(std::move(clip), volume);
}

void OrvSound2D::PlayBackground(std::shared_ptr<AudioClip> clip, float volume) {
    AudioSource* source = m_bgAudioSource.Get();
    if (!source) return;
    source->clip = std::move(clip);
    source->volume = std::clamp(volume, 0.0f, 1.0f);
    source->loop = true;
    source->Play();
    // Only ever raises the flag; unmuting is left to SetMuteBackground.
    if (MuteBackground()) source->mute = true;
}

void OrvSound2D::PauseBackgroundMusic() {
    if (AudioSource* s = BgAudioSource()) s->Pause();
}

void OrvSound2D::ResumeBackgroundMusic() {
    if (AudioSource* s = BgAudioSource()) s->Resume();
}

AudioSource* OrvSound2D::BgAudioSource() {
    OrvSound2D* p = Player();
    return p ? p->m_bgAudioSource.Get() : nullptr;
}

void OrvSound2D::SetBgAudioSource(AudioSource* source) {
    OrvSound2D* p = Player();
    if (!p) return;
    // Null is accepted and leaves the player without a music source, so pause, resume and play
    // then do nothing.
    p->m_bgAudioSource = source;
    if (!source) return;
    source->loop = true;
    source->playOnAwake = false;
    source->mute = MuteBackground();
}

// ---- mute switches ----------------------------------------------------------------------

bool OrvSound2D::Mute() {
    return Stored(kMuteKey);
}

void OrvSound2D::SetMute(bool mute) {
    Store(kMuteKey, mute);
    AudioListener::SetVolume(mute ? 0.0f : 1.0f);
    // Subscribers are told last, so one that calls Mute() already reads the new value.
    OnMuteCallback.Invoke(mute);
}

bool OrvSound2D::MuteSoundEffect() {
    OrvSound2DState& s = State();
    // The flag tells "not read yet" from a stored false. After the first read the settings store
    // is not consulted again in this context.
    if (!s.muteSoundEffectGetted) {
        s.muteSoundEffect = Stored(kMuteEffectKey);
        s.muteSoundEffectGetted = true;
    }
    return s.muteSoundEffect;
}

void OrvSound2D::SetMuteSoundEffect(bool mute) {
    OrvSound2DState& s = State();
    s.muteSoundEffect = mute;
    s.muteSoundEffectGetted = true;
    Store(kMuteEffectKey, mute);
}

bool OrvSound2D::MuteBackground() {
    OrvSound2DState& s = State();
    if (!s.muteBackgroundGetted) {
        s.muteBackground = Stored(kMuteBackgroundKey);
        s.muteBackgroundGetted = true;
    }
    return s.muteBackground;
}

void OrvSound2D::SetMuteBackground(bool mute) {
    OrvSound2DState& s = State();
    s.muteBackground = mute;
    s.muteBackgroundGetted = true;
    Store(kMuteBackgroundKey, mute);
    // Takes effect on playing music at once; without a player the switch is still kept, and
    // SetBgAudioSource applies it to the next source.
    if (AudioSource* s = BgAudioSource()) s->mute = mute;
}

}  // namespace wb
