/*
 * Playback state lives in one optional main voice, a list of one-shot voices, a delay counted in
 * output frames and a pause flag. The play calls only set these up; sound and time move on in
 * Render, which drops voices as they end. Stop turns what is audible into short tails owned by the
 * mixer, so the source itself is empty at once.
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
      duckUnderOthers(other.duckUnderOthers) {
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
    // Half a second at 48000 Hz gives 24000 frames; a negative delay counts as none.
    delayFrames_ = std::lround(std::max(0.0f, delay) * AudioMixer::SampleRate());
    paused_ = false;
}

void AudioSource::Stop() {
    // A clip still waiting for its delay, or a paused one, is silent at this moment, so a tail
    // would make sound out of nothing.
    if (main_ && delayFrames_ == 0 && !paused_) FadeOut(*main_, loop, 1);
    if (!paused_)
        for (const OneShot& shot : oneShots_)
            FadeOut(shot.voice, false, shot.scale);
    main_.reset();
    oneShots_.clear();
    delayFrames_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (main_ || !oneShots_.empty()) paused_ = true;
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

// Works on its own copy of the voice and leaves out the listener's volume, which the mixer applies
// when it plays the tail.
void AudioSource::FadeOut(AudioVoice voice, bool loops, float scale) const {
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * scale;
    if (gain == 0) return;
    const int rate = AudioMixer::SampleRate();
    const int frames = std::max(1, static_cast<int>(std::lround(kStopFadeSeconds * rate)));
    std::vector<float> tail(static_cast<size_t>(frames) * AudioMixer::kChannels, 0.0f);
    voice.Render(tail.data(), frames, rate, gain, loops);
    for (int i = 0; i < frames; ++i) {
        // At 48000 Hz the tail has 240 frames: the first is scaled by 239/240 and the last by
        // exactly 0.
        const float left = 1.0f - static_cast<float>(i + 1) / static_cast<float>(frames);
        tail[2 * i] *= left;
        tail[2 * i + 1] *= left;
    }
    AudioMixer::AddTail(std::move(tail), duckUnderOthers);
}

void AudioSource::RenderMain(float* out, int frames, int outputRate, float gain) {
    if (!main_) return;
    // The clip can start in the middle of a buffer. With 1000 frames of delay and buffers of 800,
    // the first call only waits, and the second waits 200 and renders 600 behind them.
    const int wait = static_cast<int>(std::min<long>(delayFrames_, frames));
    delayFrames_ -= wait;
    if (wait == frames) return;
    if (!main_->Render(out + 2 * wait, frames - wait, outputRate, gain, loop)) main_.reset();
}

void AudioSource::Render(float* out, int frames, int outputRate, float masterGain) {
    if (paused_) return;
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * masterGain;
    RenderMain(out, frames, outputRate, gain);
    // The predicate does the rendering too: each one-shot is rendered once, and goes when its
    // voice reports the end.
    std::erase_if(oneShots_, [&](OneShot& shot) {
        return !shot.voice.Render(out, frames, outputRate, gain * shot.scale, false);
    });
}

}  // namespace wb
