/*
 * Turns each frame's unscaled time into a whole number of sample frames, mixes them in chunks
 * through one reused buffer and queues each chunk if there is an output.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace wb {
namespace {
constexpr int kChunkFrames = 4096;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output, int sampleRate)
    : output_(std::move(output)) {
    AudioMixer::SetSampleRate(output_ ? output_->SampleRate() : sampleRate);
    scratch_.resize(static_cast<size_t>(kChunkFrames) * AudioMixer::kChannels);
}

AudioSystem::~AudioSystem() {
    Shutdown();
}

void AudioSystem::EndFrame() {
    pendingFrames_ += static_cast<double>(Time::unscaledDeltaTime) * AudioMixer::SampleRate();
    auto frames = static_cast<long>(std::floor(pendingFrames_));
    // Carrying the fraction keeps sound from drifting behind the clock: 796.8 frames due mixes 796
    // and leaves 0.8 for next time.
    pendingFrames_ -= static_cast<double>(frames);
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<long>(frames, kChunkFrames));
        AudioMixer::Mix(scratch_.data(), chunk);
        if (output_) output_->Queue(scratch_.data(), chunk);
        frames -= chunk;
    }
}

void AudioSystem::Shutdown() {
    output_.reset();
}

}  // namespace wb
