#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/AudioDynamics.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/EngineContext.h"

namespace wb {
namespace {

struct Tail {
    std::vector<float> frames;  // interleaved stereo
    size_t at = 0;              // samples already played
    bool ducked = false;
};

struct MixerState : ContextState {
    std::vector<AudioSource*> sources;
    std::vector<Tail> tails;
    int sampleRate = 48000;
    std::vector<float> bed;  // the ducked sources' sum
    Ducker ducker;
    Limiter limiter;
    std::vector<std::pair<int, AudioMixer::Tap>> taps;
    int nextTap = 1;
    float tailMaster = 1;  // the listener's volume as the tails hear it, gliding
    std::vector<float> tailGains;
};
MixerState& State() {
    return EngineContext::Current().Get<MixerState>();
}

// Sums the sources into `out` and those that duck into `bed`; true if any source ducks.
bool RenderSources(float* out, float* bed, int frames, float master) {
    MixerState& m = State();
    bool anyDucked = false;
    for (AudioSource* s : m.sources) {
        anyDucked |= s->duckUnderOthers;
        s->Render(s->duckUnderOthers ? bed : out, frames, m.sampleRate, master);
    }
    return anyDucked;
}

// The listener's volume for each of `frames` frames as the tails hear it: while tails sound
// it glides to `master` as fast as a voice's gain does, so a mute fades them too without
// a step.
const std::vector<float>& TailGains(int frames, float master) {
    MixerState& m = State();
    if (m.tails.empty()) m.tailMaster = master;
    m.tailGains.resize(static_cast<size_t>(frames));
    const float most = 1.0f / (AudioVoice::kRampSeconds * static_cast<float>(m.sampleRate));
    for (float& g : m.tailGains) {
        m.tailMaster += std::clamp(master - m.tailMaster, -most, most);
        g = m.tailMaster;
    }
    return m.tailGains;
}

// Adds what is left of each tail, as far as `frames` reach, and drops the finished ones;
// true if any went into the bed.
bool RenderTails(float* out, float* bed, int frames, float master) {
    MixerState& m = State();
    const std::vector<float>& gains = TailGains(frames, master);
    bool anyDucked = false;
    for (Tail& t : m.tails) {
        anyDucked |= t.ducked;
        float* into = t.ducked ? bed : out;
        const size_t n = std::min(t.frames.size() - t.at, size_t(frames) * AudioMixer::kChannels);
        for (size_t i = 0; i < n; ++i)
            into[i] += t.frames[t.at + i] * gains[i / AudioMixer::kChannels];
        t.at += n;
    }
    std::erase_if(m.tails, [](const Tail& t) { return t.at >= t.frames.size(); });
    return anyDucked;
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
    MixerState& m = State();
    const int samples = frames * kChannels;
    std::fill(out, out + samples, 0.0f);
    m.bed.assign(static_cast<size_t>(samples), 0.0f);
    const float master = AudioListener::AnyActive() ? AudioListener::volume() : 0.0f;
    const bool tailsDucked = RenderTails(out, m.bed.data(), frames, master);
    if (RenderSources(out, m.bed.data(), frames, master) || tailsDucked)
        m.ducker.Apply(out, m.bed.data(), frames, m.sampleRate);
    m.limiter.Apply(out, frames, m.sampleRate);
    for (int i = 0; i < samples; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);  // the limiter's ceiling is below this
    for (const auto& [id, tap] : std::vector(m.taps))
        tap(out, frames);
}

void AudioMixer::Add(AudioSource* source) {
    State().sources.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
    std::erase(State().sources, source);
}

void AudioMixer::AddTail(std::vector<float> frames, bool ducked) {
    // Without mixing (a scene test with no audio system) tails would pile up: keep the
    // newest few, each a few milliseconds.
    constexpr size_t kMostTails = 64;
    std::vector<Tail>& tails = State().tails;
    if (frames.empty()) return;
    if (tails.size() >= kMostTails) tails.erase(tails.begin());
    tails.push_back({std::move(frames), 0, ducked});
}

int AudioMixer::AddTap(Tap tap) {
    MixerState& m = State();
    m.taps.emplace_back(m.nextTap, std::move(tap));
    return m.nextTap++;
}

void AudioMixer::RemoveTap(int id) {
    std::erase_if(State().taps, [id](const auto& t) { return t.first == id; });
}

float AudioMixer::DuckGain() {
    return State().ducker.Gain();
}

float AudioMixer::LimiterGain() {
    return State().limiter.Gain();
}

}  // namespace wb
