// Slow exhaustive minimum-volume box of a small convex hull, for checking the fast search:
// every face normal, every cross product of two edge directions and every edge direction is
// tried as a fixed axis (planar minimum rectangle of all projected vertices), and every
// ordered edge triple is solved over the whole great circle, with no filtering at all.
#pragma once

#include "geometry/native/ConvexHull.h"

namespace wb::obb::testing {

double ReferenceMinimumVolume(const ConvexHull& hull);

}  // namespace wb::obb::testing
