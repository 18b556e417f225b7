// The mixer's level control (internal to engine/audio), on interleaved stereo frames:
//   Ducker  lowers a bed of sound (the music) while the rest of the mix is loud, so effects
//           stand out over it, and brings it back smoothly once they have faded;
//   Limiter keeps the summed mix at or below its ceiling: a peak above it lowers the gain at
//           once (no sample ever goes over), and the gain recovers over a tenth of a second.
// A signal that stays below the thresholds passes through unchanged, sample for sample.
#pragma once

namespace wb {

class Ducker {
public:
    static constexpr float kDepth = 0.55f;      // the bed's gain while the rest is at full level
    static constexpr float kFullLevel = 0.12f;  // level of the rest that ducks fully
    static constexpr float kAttackSeconds = 0.03f;
    static constexpr float kReleaseSeconds = 0.35f;

    // Adds `bed` times the ducking gain to `mix`, the gain following `mix`'s level.
    void Apply(float* mix, const float* bed, int frames, int sampleRate);
    float Gain() const { return gain_; }
    void Reset() { gain_ = 1; }

private:
    float gain_ = 1;
};

class Limiter {
public:
    static constexpr float kCeiling = 0.89f;  // -1 dBFS: room for the peaks between samples
    static constexpr float kReleaseSeconds = 0.1f;

    void Apply(float* mix, int frames, int sampleRate);
    float Gain() const { return gain_; }
    void Reset() { gain_ = 1; }

private:
    float gain_ = 1;
};

}  // namespace wb
