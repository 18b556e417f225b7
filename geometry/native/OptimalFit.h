// Exact minimum-volume oriented box of a convex hull. A smallest box has a hull face flat on
// one of its faces, or two hull edges on opposite faces, or three hull edges on three
// mutually adjacent faces (each with the remaining freedom settled by a further edge
// contact); the search tries exactly these orientations and keeps the smallest box.
#pragma once

#include "geometry/native/ConvexHull.h"
#include "geometry/native/ObbExports.h"

namespace wb::obb {

struct SearchOptions {
    // How many threads the search may use; 0 lets it choose (one for small hulls, more for
    // large ones). The result is the same, bit for bit, for any number.
    int threads = 0;
    // How many pieces each stage is cut into (see SearchPlan.h); 0 lets it choose.
    int pieces = 0;
    // From how many candidates of one first edge on the three-edge stage bounds them by the
    // widths of the shadow (tests take 0, to bound every time).
    size_t widthTableCandidates = 512;
};

Frame OptimalHullFrame(const ConvexHull& hull, const SearchOptions& options = {});

ObbBox OptimalEnclosingBox(const ObbVector3* points, int count, int threads = 0);

}  // namespace wb::obb
