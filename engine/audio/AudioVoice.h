// One clip sounding from a position (internal to engine/audio): renders into an interleaved
// stereo buffer at the output rate, resampling linearly. A mono clip goes to both sides; of
// a clip with more channels the first two are used.
#pragma once

#include <memory>

namespace wb {

class AudioClip;

class AudioVoice {
public:
    explicit AudioVoice(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    // Adds `frames` output frames times `gain` to `out` and moves on by that much time.
    // Returns false once a clip that does not loop has ended (the rest stays untouched).
    bool Render(float* out, int frames, int outputRate, float gain, bool loop);
    // Position in the clip, seconds.
    double Seconds() const;

private:
    bool Advance(int frames, double step, bool loop);

    std::shared_ptr<const AudioClip> clip_;
    double position_ = 0;  // in clip frames
};

}  // namespace wb
