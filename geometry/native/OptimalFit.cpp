/*
 * Runs three searches on one shared context, so the smallest volume found so far prunes later
 * candidates.
 */
#include "geometry/native/OptimalFit.h"

#include "geometry/native/AxisSearch.h"
#include "geometry/native/EdgeTripleSearch.h"
#include "geometry/native/FitPipeline.h"

namespace wb::obb {

Frame OptimalHullFrame(const ConvexHull& hull) {
    SearchContext ctx(hull);
    // Goes first: the arc bounds need the antipodes it finds.
    SearchFaceAxes(ctx);
    SearchAntipodalAxes(ctx);
    EdgeTripleSearch(ctx).Run();
    return ctx.best.frame;
}

ObbBox OptimalEnclosingBox(const ObbVector3* points, int count) {
    return FitPoints(points, count, &OptimalHullFrame);
}

}  // namespace wb::obb
