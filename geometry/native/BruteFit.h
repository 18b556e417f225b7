// Brute-force box fit used to cross-check the exact one: many orientations spread evenly
// over all rotations (a super-Fibonacci set of unit quaternions) are measured on the hull's
// vertices, and the best few are refined by shrinking turns about their own axes. The number
// of orientations shrinks as the hull grows, so the work stays bounded.
#pragma once

#include <vector>

#include "geometry/native/ConvexHull.h"
#include "geometry/native/ObbExports.h"

namespace wb::obb {

// Volume of the box with the frame's axes around the points.
double FrameVolume(const std::vector<Vec3>& points, const Frame& frame);

Frame BruteFrame(const std::vector<Vec3>& points);
Frame BruteHullFrame(const ConvexHull& hull);

ObbBox BruteEnclosingBox(const ObbVector3* points, int count);

}  // namespace wb::obb
