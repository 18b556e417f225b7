// The framework's non-positional sound player: one looping background-music channel, sound
// effects by integer id (from 1025) on a small set of reused sources, and three mute
// switches kept in the settings store. One component on a scene object, reached through
// static operations; clips load by name from "Audio/". Operations that need the player do
// nothing (or return their "nothing" value) while there is none.
//
// Effect sources: the first two ever made are kept for reuse (the pool); later ones are
// destroyed once stopped or, when finished, by the housekeeping that runs every second. A
// source started less than 0.1 s ago is never reused or destroyed.
//
// Settings keys (1 muted, anything else not): "isSound2DMute" (global), "isSound2DMuteBackground",
// "isSound2DMuteSoundEffect".
//
// What the player keeps for a run (the live player, the cached switches, the last music
// name, the mute subscribers, the clip prefix) is a state of the current engine context, so
// a new context starts a new run; the static members read and write it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineContext.h"
#include "engine/scene/Component.h"
#include "framework/sound/PlayingEffectInfo.h"
#include "framework/sound/Sound2DMuteEvent.h"

namespace wb {

class OrvSound2D;

// The player's state in one engine context.
struct OrvSound2DState : ContextState {
    std::string audioClipPathPrefix = "Audio/";
    Sound2DMuteEvent onMuteCallback;
    Ref<OrvSound2D> s_instance;  // set by the first player of the run, never cleared
    std::string s_lastPlayingBgMusicName;
    bool muteSoundEffectGetted = false;
    bool muteSoundEffect = false;
    bool muteBackgroundGetted = false;
    bool muteBackground = false;
};

// OnMuteCallback: an event whose subscribers are those of the current context.
struct Sound2DMuteEventOfContext {
    int Add(OnMuteDelegate callback) const { return Event().Add(std::move(callback)); }
    void Remove(int id) const { Event().Remove(id); }
    void Invoke(bool isMute) const { Event().Invoke(isMute); }
    size_t Count() const { return Event().Count(); }
    static Sound2DMuteEvent& Event() {
        return EngineContext::Current().Get<OrvSound2DState>().onMuteCallback;
    }
};

class OrvSound2D : public Component {
public:
    static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
    static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;
    static inline ContextValue<OrvSound2DState, std::string, &OrvSound2DState::audioClipPathPrefix>
        audioClipPathPrefix;
    static inline Sound2DMuteEventOfContext OnMuteCallback;  // told when Mute is set

    // The live player, or nullptr.
    static OrvSound2D* Instance() { return State().s_instance.Get(); }

    void Awake() override;
    void Start() override;
    void InitAudioListener();
    static void CreateAudioListener();
    static void RemoveAudioListener();

    // Background music. By name: nothing if it is the music last started by name.
    static void PlayBackgroundMusic(const std::string& name, float volume = 1);
    static void PlayBackgroundMusicAnew(const std::string& name, float volume = 1);
    static void PlayBackgroundMusic(std::shared_ptr<AudioClip> clip, float volume = 1);
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();
    static AudioSource* BgAudioSource();
    // Whether a clip of that name is there to be read (nothing is loaded or reported).
    static bool ClipExists(const std::string& name);
    static void SetBgAudioSource(AudioSource* source);

    // Effects: the id, or -1 for a missing clip, no player or muted effects.
    static int PlayEffect(const std::string& name, bool loop = false, float volume = 1,
                          float delay = 0);
    static int PlayEffect(std::shared_ptr<AudioClip> clip, bool loop = false, float volume = 1,
                          float delay = 0);
    int PlayNewEffect(std::shared_ptr<AudioClip> clip, bool loop, float volume, float delay);
    // Once, over the background source (follows its mute), with no id.
    static void PlayEffectOneShot(const std::string& name, float volume = 1);
    static void PlayEffectOneShot(std::shared_ptr<AudioClip> clip, float volume = 1);
    // Negative ids are ignored, so a failed PlayEffect's -1 can be passed back.
    static void StopEffect(int id);
    void StopEffectImmediate(int id);
    static void StopAllEffect();
    void StopAllEffectImmediate();
    static void StopAllEffectExcept(int id);
    void StopAllEffectImmediateExcept(int id);
    static bool IsPlaying(int id);
    static void PauseEffect(int id);
    static void ResumeEffect(int id);
    // The entry of `id`, or nullptr (also without a player).
    static PlayingEffectInfo* FindEffect(int id);
    PlayingEffectInfo* QueryEffect(int id);
    // Housekeeping: with 3 or more entries, destroys the finished sources outside the pool.
    void CheckEffectAudioSource();
    const std::map<int, PlayingEffectInfo>& Effects() const { return m_allEffectDict; }

    // Mute switches, stored at once.
    static bool Mute();
    static void SetMute(bool mute);
    static bool MuteSoundEffect();
    static void SetMuteSoundEffect(bool mute);
    static bool MuteBackground();
    static void SetMuteBackground(bool mute);

private:
    static OrvSound2DState& State() { return EngineContext::Current().Get<OrvSound2DState>(); }
    static OrvSound2D* Player() { return State().s_instance.Get(); }
    static std::shared_ptr<AudioClip> LoadClip(const std::string& name);
    void PlayBackground(std::shared_ptr<AudioClip> clip, float volume);
    std::map<int, PlayingEffectInfo>::iterator FindReusable(float now);
    PlayingEffectInfo NewEffectSource();
    // Stops the entry; true if its source is to be destroyed with the entry.
    bool StopEntry(PlayingEffectInfo& info);
    void StopAllImmediate(int exceptId, bool hasException);
    void DestroyEntries(const std::vector<int>& ids);
    Sequence Housekeeping();

    Ref<AudioListener> m_audioListener;
    Ref<AudioSource> m_bgAudioSource;
    int m_lastEffectId = 1024;
    std::map<int, PlayingEffectInfo> m_allEffectDict;
};

}  // namespace wb
