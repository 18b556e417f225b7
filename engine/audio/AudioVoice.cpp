/*
 * Steps a fractional position through the clip and blends the two clip frames around it for each
 * output frame. Render adds to the buffer, so voices can share one; Advance alone decides whether
 * a voice wraps or ends.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace wb {

bool AudioVoice::Advance(int frames, double step, bool loop) {
    const double length = clip_->sampleFrames();
    position_ += step * frames;
    if (position_ < length) return true;
    if (!loop || length <= 0) return false;
    // The remainder keeps the loop in time: position 100.5 in a clip of 100 frames becomes 0.5.
    position_ = std::fmod(position_, length);
    return true;
}

bool AudioVoice::Render(float* out, int frames, int outputRate, float gain, bool loop) {
    if (!clip_ || clip_->sampleFrames() == 0) return false;
    // A 22050 Hz clip at 48000 Hz output moves 0.459375 clip frames per output frame.
    const double step = static_cast<double>(clip_->frequency()) / outputRate;
    // Silent voices still keep time, in one jump.
    if (gain == 0) return Advance(frames, step, loop);
    const int length = clip_->sampleFrames();
    const int right = clip_->channels() > 1 ? 1 : 0;
    for (int i = 0; i < frames; ++i) {
        const int at = static_cast<int>(position_);
        const float frac = static_cast<float>(position_ - at);
        const int next = (at + 1 < length) ? at + 1 : (loop ? 0 : length);
        for (int side = 0; side < 2; ++side) {
            const int ch = side == 0 ? 0 : right;
            const float a = clip_->Sample(at, ch);
            const float b = clip_->Sample(next, ch);
            out[2 * i + side] += (a + (b - a) * frac) * gain;
        }
        if (!Advance(1, step, loop)) return false;
    }
    return true;
}

double AudioVoice::Seconds() const {
    return clip_ ? position_ / clip_->frequency() : 0.0;
}

}  // namespace wb
