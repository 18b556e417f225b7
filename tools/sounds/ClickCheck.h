// Finding clicks in sound: a click is a step between two neighbouring samples far larger
// than the steps the sound makes around it (a cut wave, a jump of gain, a start at full
// level). Each step is set against the root mean square of the steps within kWindowSeconds
// on either side, so a hiss's large steps and a tune's small ones are each judged against
// their own kind; steps below kQuietStep are never taken for clicks.
#pragma once

#include <cstddef>
#include <vector>

namespace wb::sounds {

struct StepReport {
    size_t frame = 0;  // where the largest step (against its surroundings) ends
    int channel = 0;
    float step = 0;     // its size, in full scale
    float typical = 0;  // the root mean square of the steps around it
    float ratio = 0;    // step / typical: about 1 to 5 for sound, far more for a click
};

constexpr float kWindowSeconds = 0.01f;
constexpr float kQuietStep = 0.002f;
// A step this many times the steps around it is a click.
constexpr float kClickRatio = 8.0f;

// The step that stands out most in `samples` (interleaved frames of `channels`).
StepReport LargestStep(const std::vector<float>& samples, int channels, int rate);
// The step from the last sample of a mono `loop` to its first, against the steps within
// kWindowSeconds on either side of the seam (about 1 for a seamless loop).
float SeamRatio(const std::vector<float>& loop, int rate);

}  // namespace wb::sounds
