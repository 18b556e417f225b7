#include "geometry/native/ShadowWidths.h"

#include <algorithm>
#include <cmath>

namespace wb::obb {
namespace {

// Unit direction of the line at pseudo-angle p in [0, 2]: (1 - p, p) for p <= 1, else
// (1 - p, 2 - p), normalised (the inverse of the search's LineAngle).
Vec2 LineDirection(double p) {
    const Vec2 d = p <= 1.0 ? Vec2{1.0 - p, p} : Vec2{1.0 - p, 2.0 - p};
    const double len = std::sqrt(d.x * d.x + d.y * d.y);
    return {d.x / len, d.y / len};
}

}  // namespace

// Along a bin the direction turns by an angle phi; a width W(u) = max (p - q).u moves by at
// most |p - q| phi <= diameter * phi, so from the nearer end at most half that.
void ShadowWidths::Build(const std::vector<Vec2>& polygon) {
    double width[kBins + 1], turn[kBins];
    Vec2 direction[kBins + 1];
    double widest = 0.0, largestTurn = 0.0;
    for (int j = 0; j <= kBins; ++j) {
        direction[j] = LineDirection(2.0 * j / kBins);
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (const Vec2& p : polygon) {
            const double s = p.x * direction[j].x + p.y * direction[j].y;
            lo = std::min(lo, s), hi = std::max(hi, s);
        }
        width[j] = polygon.empty() ? 0.0 : hi - lo;
        widest = std::max(widest, width[j]);
    }
    for (int j = 0; j < kBins; ++j) {
        const Vec2 a = direction[j], b = direction[j + 1];
        turn[j] = std::atan2(std::fabs(a.x * b.y - a.y * b.x), a.x * b.x + a.y * b.y);
        largestTurn = std::max(largestTurn, turn[j]);
    }
    // The width along the diameter is the diameter; a sampled direction is within half a bin.
    const double diameter = widest / std::cos(0.5 * largestTurn);
    for (int j = 0; j < kBins; ++j) {
        bound_[j] = std::max(0.0, std::min(width[j], width[j + 1]) - 0.5 * diameter * turn[j]);
    }
}

double ShadowWidths::AtLeast(double lo, double hi) const {
    if (!(hi - lo < 1.0)) return 0.0;  // wide ranges (and NaN) are not worth a bound
    int first = static_cast<int>(std::floor(lo * kBins / 2.0));
    const int last = static_cast<int>(std::floor(hi * kBins / 2.0));
    double bound = HUGE_VAL;
    for (int j = first; j <= last; ++j)
        bound = std::min(bound, bound_[((j % kBins) + kBins) % kBins]);
    return bound;
}

}  // namespace wb::obb
