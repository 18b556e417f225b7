// Lower bounds of a convex polygon's width by direction, for pruning the edge-triple search:
// the widths at evenly spread line directions (pseudo-angles, as the search measures them: a
// quarter turn is one unit, a line's direction runs over [0, 2)), each bin bounded from its
// two ends.
#pragma once

#include <vector>

#include "geometry/native/Polygon2D.h"

namespace wb::obb {

class ShadowWidths {
public:
    // The polygon's vertices (any order; only their extremes count).
    void Build(const std::vector<Vec2>& polygon);

    // No width of the polygon along a line direction in the pseudo-angle range [lo, hi] is
    // smaller (ranges may run a little past 0 or 2; lines repeat with period 2).
    double AtLeast(double lo, double hi) const;

private:
    static constexpr int kBins = 128;
    double bound_[kBins] = {};
};

}  // namespace wb::obb
