/*
 * Looks for a small box by sampling and then local descent. BruteFrame scores the spiral samples
 * with FrameVolume, keeps volume and index only, rebuilds the leading frames from their indices
 * and passes them to Refine, returning the best result. BruteEnclosingBox hands this search to
 * FitPoints as a callback on the hull.
 */
#include "geometry/native/BruteFit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/native/FitPipeline.h"

namespace wb::obb {
namespace {

constexpr double kWorkBudget = 1.0e8;  // point-frame measurements per fit
constexpr int kMinSamples = 256, kMaxSamples = 8192;
constexpr int kSeeds = 8;

Frame FromQuaternion(double w, double x, double y, double z) {
    Frame f;
    // Needs a unit quaternion; axis i is then the rotated coordinate axis i, which makes the frame
    // orthonormal and right-handed.
    f.axis[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    f.axis[1] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    f.axis[2] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    return f;
}

// Sample i of n of the super-Fibonacci spiral, evenly spread over unit quaternions.
Frame SpiralSample(int i, int n) {
    constexpr double phi = 1.4142135623730950488;  // sqrt(2)
    constexpr double psi = 1.5337511687552042881;  // root of x^4 = x + 4
    // The half offset keeps s / n strictly between 0 and 1. The squares of r and R sum to 1, so
    // the quaternion has unit length.
    const double s = i + 0.5;
    const double r = std::sqrt(s / n), R = std::sqrt(1.0 - s / n);
    const double alpha = 2.0 * M_PI * s / phi, beta = 2.0 * M_PI * s / psi;
    return FromQuaternion(R * std::cos(beta), r * std::sin(alpha), r * std::cos(alpha),
                          R * std::sin(beta));
}

Frame Turn(const Frame& f, int about, double angle) {
    const int j = (about + 1) % 3, k = (about + 2) % 3;
    const double c = std::cos(angle), s = std::sin(angle);
    Frame out = f;
    out.axis[j] = c * f.axis[j] + s * f.axis[k];
    out.axis[k] = c * f.axis[k] - s * f.axis[j];
    return out;
}

// Shrinking pattern search over turns about the frame's own axes.
std::pair<double, Frame> Refine(const std::vector<Vec3>& points, Frame frame, double volume,
                                double step, int evaluations) {
    // The six trials of a round start from the same frame. The best improvement is taken at an
    // unchanged step; only a round without one halves it. The budget is checked between rounds, so
    // it can be overrun by up to five evaluations.
    while (step > 1e-9 && evaluations > 0) {
        double bestVolume = volume;
        Frame bestFrame = frame;
        for (int axis = 0; axis < 3; ++axis) {
            for (double sign : {-1.0, 1.0}) {
                Frame trial = Turn(frame, axis, sign * step);
                double v = FrameVolume(points, trial);
                --evaluations;
                if (v < bestVolume) bestVolume = v, bestFrame = trial;
            }
        }
        if (bestVolume < volume) {
            volume = bestVolume, frame = bestFrame;
        } else {
            step *= 0.5;
        }
    }
    return {volume, frame};
}

}  // namespace

double FrameVolume(const std::vector<Vec3>& points, const Frame& frame) {
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Vec3& p : points) {
        for (int i = 0; i < 3; ++i) {
            const double s = Dot(p, frame.axis[i]);
            lo[i] = std::min(lo[i], s), hi[i] = std::max(hi[i], s);
        }
    }
    return (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]);
}

Frame BruteFrame(const std::vector<Vec3>& points) {
    const double n = static_cast<double>(std::max<size_t>(points.size(), 1));
    // Sampling and refining get half the budget each, within their limits: 10000 points give 5000
    // samples and 625 evaluations per seed, while 1000 points reach the cap of 8192 samples.
    const int samples = static_cast<int>(
        std::clamp(kWorkBudget / (2.0 * n), double(kMinSamples), double(kMaxSamples)));
    const int refineEvaluations =
        static_cast<int>(std::max(kWorkBudget / (2.0 * n * kSeeds), 60.0));
    std::vector<std::pair<double, int>> ranked;
    ranked.reserve(samples);
    for (int i = 0; i < samples; ++i)
        ranked.push_back({FrameVolume(points, SpiralSample(i, samples)), i});
    const int seeds = std::min<int>(kSeeds, samples);
    // Pairs compare by volume, then by index, so ties rank the same way on every run.
    std::partial_sort(ranked.begin(), ranked.begin() + seeds, ranked.end());
    // Unit quaternions up to sign fill a volume of pi squared, so the cube root is the distance
    // between samples; a rotation turns by twice the quaternion angle. 8192 samples give about
    // 0.21 rad.
    const double spacing = 2.0 * std::cbrt(M_PI * M_PI / samples);
    std::pair<double, Frame> best{HUGE_VAL, Frame{}};
    for (int s = 0; s < seeds; ++s) {
        auto refined = Refine(points, SpiralSample(ranked[s].second, samples), ranked[s].first,
                              spacing, refineEvaluations);
        if (refined.first < best.first) best = refined;
    }
    return best.second;
}

Frame BruteHullFrame(const ConvexHull& hull) {
    return BruteFrame(hull.Vertices());
}

ObbBox BruteEnclosingBox(const ObbVector3* points, int count) {
    return FitPoints(points, count, &BruteHullFrame);
}

}  // namespace wb::obb
