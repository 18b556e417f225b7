/*
 * Resamples one clip into the mix, one output frame at a time. Render moves the applied gains a
 * step towards the requested ones, blends two neighbouring clip frames, scales by EndFade and adds
 * the result; Advance then moves the position and decides whether the voice goes on. position_ and
 * applied_ carry over between calls, so consecutive buffers join up.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace wb {
namespace {

// Moves `value` towards `target` by at most `most`.
float StepTowards(float value, float target, float most) {
    return value < target ? std::min(target, value + most) : std::max(target, value - most);
}

}  // namespace

bool AudioVoice::Advance(int frames, double step, bool loop) {
    const double length = clip_->sampleFrames();
    position_ += step * frames;
    if (position_ < length) return true;
    if (!loop || length <= 0) return false;
    // One silent skip can pass the end several times, so the remainder is taken: position 350 in a
    // clip of 100 frames becomes 50.
    position_ = std::fmod(position_, length);
    return true;
}

// With 20 clip frames left at step 0.5 there are 40 output frames to go; a ramp of 240 then gives
// 40/240, about 0.17.
float AudioVoice::EndFade(double step, int rampFrames, bool loop) const {
    if (loop) return 1;
    const double left = (clip_->sampleFrames() - position_) / step;  // output frames to go
    return left >= rampFrames ? 1.0f : static_cast<float>(std::max(0.0, left) / rampFrames);
}

bool AudioVoice::Render(float* out, int frames, int outputRate, StereoGain gain, bool loop) {
    if (!clip_ || clip_->sampleFrames() == 0) return false;
    const double step = static_cast<double>(clip_->frequency()) / outputRate;
    // Both must be silent, since a voice still gliding down has to render its ramp. Time passes
    // all the same, so a muted voice keeps its place.
    if (gain.Silent() && applied_.Silent()) return Advance(frames, step, loop);
    const int length = clip_->sampleFrames();
    const int right = clip_->channels() > 1 ? 1 : 0;
    const int rampFrames = std::max(1, static_cast<int>(std::lround(kRampSeconds * outputRate)));
    const float most = 1.0f / static_cast<float>(rampFrames);
    for (int i = 0; i < frames; ++i) {
        applied_.left = StepTowards(applied_.left, gain.left, most);
        applied_.right = StepTowards(applied_.right, gain.right, most);
        const float fade = EndFade(step, rampFrames, loop);
        const int at = static_cast<int>(position_);
        const float frac = static_cast<float>(position_ - at);
        // A loop blends its last frame into its first.
        const int next = (at + 1 < length) ? at + 1 : (loop ? 0 : length);
        for (int side = 0; side < 2; ++side) {
            const int ch = side == 0 ? 0 : right;
            const float a = clip_->Sample(at, ch);
            const float b = clip_->Sample(next, ch);
            const float g = side == 0 ? applied_.left : applied_.right;
            out[2 * i + side] += (a + (b - a) * frac) * g * fade;
        }
        if (!Advance(1, step, loop)) return false;
    }
    return true;
}

int AudioVoice::Channels() const {
    return clip_ ? clip_->channels() : 1;
}

double AudioVoice::Seconds() const {
    return clip_ ? position_ / clip_->frequency() : 0.0;
}

}  // namespace wb
