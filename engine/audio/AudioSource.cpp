/*
 * Turns a component's settings and play calls into voices that the mixer pulls. Constructors and
 * destructor keep the mixer's raw pointer list in step with the object's lifetime. Play calls
 * create voices, and Render adds them to the mix and drops each one that reports its end. Stop and
 * Pause render a short faded stretch ahead and give it to the mixer as a tail, which sounds on
 * without the source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace wb {

AudioSource::AudioSource() {
    AudioMixer::Add(this);
}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      duckUnderOthers(other.duckUnderOthers),
      panStereo(other.panStereo) {
    AudioMixer::Add(this);
}

AudioSource::~AudioSource() {
    AudioMixer::Remove(this);
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip || !isActiveAndEnabled()) return;
    main_.emplace(clip);
    // The delay is counted in output frames, so 0.5 s at 48000 Hz is 24000; a negative delay
    // counts as none.
    delayFrames_ = std::lround(std::max(0.0f, delay) * AudioMixer::SampleRate());
    paused_ = false;
}

void AudioSource::FadeOutAll() const {
    if (paused_) return;  // faded when it paused
    if (main_ && delayFrames_ == 0) FadeOut(*main_, loop, 1);
    for (const OneShot& shot : oneShots_)
        FadeOut(shot.voice, false, shot.scale);
}

void AudioSource::Stop() {
    // Must come before the resets: it reads the voices, and paused_ tells it that a pause has
    // already handed over their tails.
    FadeOutAll();
    main_.reset();
    oneShots_.clear();
    delayFrames_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_ || (!main_ && oneShots_.empty())) return;
    FadeOutAll();
    if (main_) main_->Silence();
    for (OneShot& shot : oneShots_)
        shot.voice.Silence();
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Resume() {
    if (paused_) {
        UnPause();
    } else if (!main_) {
        Play();
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back({AudioVoice(std::move(oneShot)), volumeScale});
}

bool AudioSource::isPlaying() const {
    return !paused_ && (main_ || !oneShots_.empty());
}

float AudioSource::time() const {
    return main_ ? static_cast<float>(main_->Seconds()) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

StereoGain AudioSource::Placed(float gain, int channels) const {
    const float pan = std::isfinite(panStereo) ? std::clamp(panStereo, -1.0f, 1.0f) : 0.0f;
    // Balance: pan 0.5 gives the left side half the gain and leaves the right whole.
    if (channels > 1) return {gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
    if (pan == 0) return {gain, gain};
    // Equal power, scaled so that the centre gives each side the whole gain.
    const float angle = (pan + 1) * 0.25f * 3.14159265f;
    // At pan 1 the angle is a quarter turn: left 0, right about 1.41 times the gain.
    return {gain * std::sqrt(2.0f) * std::cos(angle), gain * std::sqrt(2.0f) * std::sin(angle)};
}

void AudioSource::FadeOut(AudioVoice voice, bool loops, float scale) const {
    // The listener's volume is left out because the mixer applies it to tails as they play.
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * scale;
    if (gain == 0 || !voice.Sounding()) return;
    const int rate = AudioMixer::SampleRate();
    const int frames = std::max(1, static_cast<int>(std::lround(kStopFadeSeconds * rate)));
    std::vector<float> tail(static_cast<size_t>(frames) * AudioMixer::kChannels, 0.0f);
    // `voice` is a copy, so rendering ahead leaves a paused source's own position where it was.
    voice.Render(tail.data(), frames, rate, Placed(gain, voice.Channels()), loops);
    for (int i = 0; i < frames; ++i) {
        // With 2400 frames the factor runs from 2399/2400 down to exactly 0.
        const float left = 1.0f - static_cast<float>(i + 1) / static_cast<float>(frames);
        tail[2 * i] *= left;
        tail[2 * i + 1] *= left;
    }
    AudioMixer::AddTail(std::move(tail), duckUnderOthers);
}

void AudioSource::RenderMain(float* out, int frames, int outputRate, StereoGain gain) {
    if (!main_) return;
    // With 1000 frames to wait and buffers of 800, the first stays silent and the second starts
    // the clip at frame 200.
    const int wait = static_cast<int>(std::min<long>(delayFrames_, frames));
    delayFrames_ -= wait;
    if (wait == frames) return;
    if (!main_->Render(out + 2 * wait, frames - wait, outputRate, gain, loop)) main_.reset();
}

void AudioSource::Render(float* out, int frames, int outputRate, float masterGain) {
    if (paused_) return;
    // A muted source still renders, at zero gain, so its playback advances.
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * masterGain;
    if (main_) RenderMain(out, frames, outputRate, Placed(gain, main_->Channels()));
    std::erase_if(oneShots_, [&](OneShot& shot) {
        const StereoGain placed = Placed(gain * shot.scale, shot.voice.Channels());
        return !shot.voice.Render(out, frames, outputRate, placed, false);
    });
}

}  // namespace wb
