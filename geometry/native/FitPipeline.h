// The steps every box fit shares: read and normalise the points, settle empty, single-point
// and flat sets directly, build the convex hull of solid sets and let the given search pick
// an orientation on it, then measure and round the box.
#pragma once

#include <functional>

#include "geometry/native/ConvexHull.h"
#include "geometry/native/ObbExports.h"

namespace wb::obb {

using HullSearch = std::function<Frame(const ConvexHull& hull)>;

ObbBox FitPoints(const ObbVector3* points, int count, const HullSearch& search);

}  // namespace wb::obb
