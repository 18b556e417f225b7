// One clip sounding (internal to engine/audio): renders into an interleaved stereo buffer at
// the output rate, resampling linearly. A mono clip goes to both sides, each at its own
// gain (that is how it is placed between them); of a clip with more channels the first two
// are used.
//
// No voice ever steps: the gains it applies move to the ones asked for over at most
// kRampSeconds (a voice starts from silence, so every sound has an attack ramp, and a change
// of volume, mute or placement is a short glide), and a clip that does not loop fades out
// over its last kRampSeconds, whatever sample it ends on.
#pragma once

#include <memory>

namespace wb {

class AudioClip;

// The gain of each output side.
struct StereoGain {
    float left = 0, right = 0;
    bool Silent() const { return left == 0 && right == 0; }
};

class AudioVoice {
public:
    static constexpr float kRampSeconds = 0.005f;

    explicit AudioVoice(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    // Adds `frames` output frames at `gain` to `out` and moves on by that much time.
    // Returns false once a clip that does not loop has ended (the rest stays untouched).
    bool Render(float* out, int frames, int outputRate, StereoGain gain, bool loop);
    // From silence again: the next Render ramps up as a new voice does (after a pause).
    void Silence() { applied_ = StereoGain(); }
    // Whether the last frame rendered was heard (not so before the first, or after Silence).
    bool Sounding() const { return !applied_.Silent(); }
    // Position in the clip, seconds.
    double Seconds() const;
    int Channels() const;

private:
    bool Advance(int frames, double step, bool loop);
    // The share of full gain that the end of a clip that does not loop still allows.
    float EndFade(double step, int rampFrames, bool loop) const;

    std::shared_ptr<const AudioClip> clip_;
    double position_ = 0;  // in clip frames
    StereoGain applied_;   // the gains of the last frame rendered
};

}  // namespace wb
