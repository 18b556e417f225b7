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
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "framework/sound/PlayingEffectInfo.h"
#include "framework/sound/Sound2DMuteEvent.h"

namespace wb {

class OrvSound2D : public Component {
public:
    static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
    static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;
    static inline std::string audioClipPathPrefix = "Audio/";
    static inline Sound2DMuteEvent OnMuteCallback;  // told when Mute is set

    // The live player, or nullptr.
    static OrvSound2D* Instance() { return s_instance.Get(); }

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

    // Forgets what a run keeps in memory (cached switches, last music name, subscribers),
    // as a new run of the program would start.
    static void ResetStatics();

private:
    static OrvSound2D* Player() { return s_instance.Get(); }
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

    static inline Ref<OrvSound2D> s_instance;
    static inline std::string s_lastPlayingBgMusicName;
    static inline bool muteSoundEffectGetted = false;
    static inline bool muteSoundEffect = false;
    static inline bool muteBackgroundGetted = false;
    static inline bool muteBackground = false;
};

}  // namespace wb
