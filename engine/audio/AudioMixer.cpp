#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace wb {
namespace {

struct MixerState {
    std::vector<AudioSource*> sources;
    int sampleRate = 48000;
};
MixerState& State() {
    static MixerState s;
    return s;
}

}  // namespace

int AudioMixer::SampleRate() {
    return State().sampleRate;
}

void AudioMixer::SetSampleRate(int rate) {
    if (rate > 0) State().sampleRate = rate;
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames * kChannels, 0.0f);
    const float master = AudioListener::AnyActive() ? AudioListener::volume() : 0.0f;
    for (AudioSource* s : State().sources)
        s->Render(out, frames, State().sampleRate, master);
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Add(AudioSource* source) {
    State().sources.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
    std::erase(State().sources, source);
}

}  // namespace wb
