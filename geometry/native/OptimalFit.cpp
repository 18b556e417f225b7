/*
 * Searches a hull for its smallest box in three stages on one plan, the first indexed by face and
 * the other two by edge, then returns the frame of the plan's best candidate.
 */
#include "geometry/native/OptimalFit.h"

#include "geometry/native/AxisSearch.h"
#include "geometry/native/FitPipeline.h"
#include "geometry/native/SearchPlan.h"

namespace wb::obb {

Frame OptimalHullFrame(const ConvexHull& hull, const SearchOptions& options) {
    // Declared before plan, which is built from it, so it is destroyed after it.
    HullFacts facts(hull);
    SearchPlan plan(facts, options.threads, options.pieces, options.widthTableCandidates);
    using Worker = SearchPlan::Worker;
    plan.RunStage(static_cast<int>(hull.FaceNormals().size()),
                  [&](Worker& w, int begin, int end) { SearchFaceAxes(w.ctx, facts, begin, end); });
    const int edges = static_cast<int>(hull.Edges().size());
    plan.RunStage(edges,
                  [](Worker& w, int begin, int end) { SearchAntipodalAxes(w.ctx, begin, end); });
    plan.RunStage(edges, [](Worker& w, int begin, int end) { w.triple.Run(begin, end); });
    return plan.Best().frame;
}

ObbBox OptimalEnclosingBox(const ObbVector3* points, int count, int threads) {
    return FitPoints(points, count, [threads](const ConvexHull& hull) {
        // Only threads is overridden; pieces stays 0 and widthTableCandidates 512.
        SearchOptions options;
        options.threads = threads;
        return OptimalHullFrame(hull, options);
    });
}

}  // namespace wb::obb
