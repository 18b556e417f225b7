#include "engine/audio/AudioDynamics.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

// The share of the way to its target a one-pole follower moves each sample.
float Coefficient(float seconds, int sampleRate) {
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

float FramePeak(const float* frame) {
    return std::max(std::fabs(frame[0]), std::fabs(frame[1]));
}

// Moves `value` towards `target`; lands on it once the rest is too small to hear (a gain
// step of 0.2 % is far below what an ear tells apart), so that a quiet mix is passed
// unchanged again instead of approaching unity for ever.
float Follow(float value, float target, float coefficient) {
    value += (target - value) * coefficient;
    return std::fabs(target - value) < 2e-3f ? target : value;
}

}  // namespace

void Ducker::Apply(float* mix, const float* bed, int frames, int sampleRate) {
    const float attack = Coefficient(kAttackSeconds, sampleRate);
    const float release = Coefficient(kReleaseSeconds, sampleRate);
    for (int i = 0; i < frames; ++i) {
        float* frame = mix + 2 * i;
        const float loudness = std::min(1.0f, FramePeak(frame) / kFullLevel);
        const float target = 1.0f - (1.0f - kDepth) * loudness;
        gain_ = Follow(gain_, target, target < gain_ ? attack : release);
        frame[0] += bed[2 * i] * gain_;
        frame[1] += bed[2 * i + 1] * gain_;
    }
}

void Limiter::Apply(float* mix, int frames, int sampleRate) {
    const float release = Coefficient(kReleaseSeconds, sampleRate);
    for (int i = 0; i < frames; ++i) {
        float* frame = mix + 2 * i;
        const float peak = FramePeak(frame);
        const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
        gain_ = std::min(Follow(gain_, 1.0f, release), allowed);
        if (gain_ == 1.0f) continue;
        // Rounding may leave the scaled peak a hair above the ceiling.
        frame[0] = std::clamp(frame[0] * gain_, -kCeiling, kCeiling);
        frame[1] = std::clamp(frame[1] * gain_, -kCeiling, kCeiling);
    }
}

}  // namespace wb
