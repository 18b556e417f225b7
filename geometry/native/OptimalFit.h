// Exact minimum-volume oriented box of a convex hull. A smallest box has a hull face flat on
// one of its faces, or two hull edges on opposite faces, or three hull edges on three
// mutually adjacent faces (each with the remaining freedom settled by a further edge
// contact); the search tries exactly these orientations and keeps the smallest box.
#pragma once

#include "geometry/native/ConvexHull.h"
#include "geometry/native/ObbExports.h"

namespace wb::obb {

Frame OptimalHullFrame(const ConvexHull& hull);

ObbBox OptimalEnclosingBox(const ObbVector3* points, int count);

}  // namespace wb::obb
