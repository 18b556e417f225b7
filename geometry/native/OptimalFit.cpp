#include "geometry/native/OptimalFit.h"

#include "geometry/native/AxisSearch.h"
#include "geometry/native/EdgeTripleSearch.h"
#include "geometry/native/FitPipeline.h"

namespace wb::obb {

int ChosenThreads(int /*hullVertices*/) {
    return 1;
}

Frame OptimalHullFrame(const ConvexHull& hull, int /*threads*/) {
    SearchContext ctx(hull);
    SearchFaceAxes(ctx);
    SearchAntipodalAxes(ctx);
    EdgeTripleSearch(ctx).Run();
    return ctx.best.frame;
}

ObbBox OptimalEnclosingBox(const ObbVector3* points, int count, int threads) {
    return FitPoints(points, count,
                     [threads](const ConvexHull& hull) { return OptimalHullFrame(hull, threads); });
}

}  // namespace wb::obb
