/*
 * Measures how far a step between neighbouring samples stands out from those around it. Both
 * checks first turn sound into differences within one channel. One carries a single report through
 * the channels, keeping the highest ratio; the other lays a loop's tail before its head and
 * measures the join.
 */
#include "tools/sounds/ClickCheck.h"

#include <algorithm>
#include <cmath>

namespace wb::sounds {
namespace {

// The steps of one channel: steps[i] = sample i+1 - sample i.
std::vector<double> Steps(const std::vector<float>& samples, int channels, int channel) {
    const size_t frames = samples.size() / size_t(channels);
    std::vector<double> steps(frames > 0 ? frames - 1 : 0);
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = double(samples[(i + 1) * channels + channel]) - samples[i * channels + channel];
    return steps;
}

void Worst(const std::vector<double>& steps, int channel, size_t half, StepReport& worst) {
    // With running sums, a window's energy is one subtraction, whatever its width.
    std::vector<double> sum(steps.size() + 1, 0.0);  // running sums of squared steps
    for (size_t i = 0; i < steps.size(); ++i)
        sum[i + 1] = sum[i] + steps[i] * steps[i];
    for (size_t i = 0; i < steps.size(); ++i) {
        const double step = std::fabs(steps[i]);
        if (step < kQuietStep) continue;
        const size_t from = i > half ? i - half : 0, to = std::min(steps.size(), i + half + 1);
        // The surroundings without the step itself, which would hide a lone click.
        const double others = sum[to] - sum[from] - steps[i] * steps[i];
        const double typical = std::sqrt(std::max(0.0, others) / double(to - from - 1 + 1e-9));
        // The floor of 0.002 / 8 = 0.00025 keeps near silence from inflating the ratio: a step of
        // 0.002 out of silence scores 8.
        const double ratio = step / std::max(typical, double(kQuietStep) / kClickRatio);
        if (ratio > worst.ratio)
            worst = {i + 1, channel, float(step), float(typical), float(ratio)};
    }
}

}  // namespace

StepReport LargestStep(const std::vector<float>& samples, int channels, int rate) {
    StepReport worst;
    if (channels <= 0 || rate <= 0) return worst;
    const size_t half = std::max<size_t>(1, size_t(std::lround(kWindowSeconds * rate)));
    for (int c = 0; c < channels; ++c)
        Worst(Steps(samples, channels, c), c, half, worst);
    return worst;
}

float SeamRatio(const std::vector<float>& loop, int rate) {
    const size_t half = std::min(loop.size() / 2, size_t(std::lround(kWindowSeconds * rate)));
    // One sample a side would leave no other step, and the mean below would divide by zero.
    if (half < 2) return 0;
    std::vector<float> join(loop.end() - long(half), loop.end());
    join.insert(join.end(), loop.begin(), loop.begin() + long(half));
    // The 2 * half joined samples give 2 * half - 1 steps; index half - 1 is the seam, kept out of
    // the mean.
    const std::vector<double> steps = Steps(join, 1, 0);
    double others = 0;
    for (size_t i = 0; i < steps.size(); ++i)
        if (i != half - 1) others += steps[i] * steps[i];
    const double typical = std::sqrt(others / double(steps.size() - 1));
    const double seam = std::fabs(steps[half - 1]);
    return typical > 0 ? float(seam / typical) : (seam > 0 ? 1e9f : 0.0f);
}

}  // namespace wb::sounds
