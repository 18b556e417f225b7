// A component that plays audio clips: one main clip (looping or not, after an optional
// delay, pausable) and any number of overlapping one-shots. Sound is not positioned in the
// world; a source is placed between the left and right speakers by `panStereo`. The mixer
// (AudioMixer) renders every source each frame, scaled by the source's volume and the
// listener's global volume, and advances its playback by the frame's unscaled time, so
// playback ends on time even without a sound device.
//
// Nothing a source does steps the wave: every voice ramps in (AudioVoice), a stop or a
// pause fades what sounded out over kStopFadeSeconds, and changes of volume, mute or
// placement glide.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Component.h"

namespace wb {

class AudioSource : public Component {
public:
    static constexpr float kStopFadeSeconds = 0.05f;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool mute = false;  // a muted source goes on playing silently
    bool playOnAwake = true;
    // Music and other beds: the mixer lowers this source while the other sources are loud.
    bool duckUnderOthers = false;
    // Where the sound stands between the speakers: -1 left, 0 centre, 1 right. A mono clip
    // keeps its loudness as it moves (equal power, both sides at full gain in the centre);
    // a stereo clip is balanced (the far side lowered).
    float panStereo = 0;

    AudioSource();
    // A copy takes the settings, not the playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Starts `clip` from its beginning (after `delay` seconds); nothing without a clip or on
    // a source that is not active and enabled.
    void Play();
    void PlayDelayed(float delay);
    // Ends the main clip and every one-shot: isPlaying() is false at once, and what was
    // sounding fades out over the next kStopFadeSeconds instead of being cut.
    void Stop();
    // Holds the main clip, its delay and the one-shots where they are; what was sounding
    // fades out as on a stop, and ramps in again when unpaused.
    void Pause();
    void UnPause();
    // Continues a paused source; starts a stopped one from the beginning; leaves a playing
    // one alone.
    void Resume();
    // Plays `oneShot` once over whatever else the source plays (volume × `volumeScale`).
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    // True while the main clip plays or waits for its delay, or a one-shot sounds; false
    // while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip (0 when stopped).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the mixer: adds this source's sound to `out` (interleaved stereo).
    void Render(float* out, int frames, int outputRate, float masterGain);

private:
    struct OneShot {
        AudioVoice voice;
        float scale;
    };
    void RenderMain(float* out, int frames, int outputRate, StereoGain gain);
    // The gain of each side for `gain` at this source's placement, for a clip of `channels`.
    StereoGain Placed(float gain, int channels) const;
    // Hands the mixer the next kStopFadeSeconds of `voice`, fading to silence.
    void FadeOut(AudioVoice voice, bool loops, float scale) const;
    // Fades out what sounds now (the main clip unless it waits, and the one-shots).
    void FadeOutAll() const;

    std::optional<AudioVoice> main_;
    long delayFrames_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
};

}  // namespace wb
