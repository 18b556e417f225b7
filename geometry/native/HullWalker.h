// Searches over a convex hull's vertex graph: the extreme (support) vertex in a direction by
// hill climbing, box widths, the silhouette seen along a direction, and the edges whose Gauss
// arcs meet a lune of directions. Walks read each vertex's face fan, so they touch little
// memory. Keeps scratch marks, so one walker serves one thread.
#pragma once

#include <vector>

#include "geometry/native/ConvexHull.h"

namespace wb::obb {

class HullWalker {
public:
    explicit HullWalker(const ConvexHull& hull);

    const ConvexHull& Hull() const { return hull_; }

    // Vertex with the largest dot product with dir, climbing from start. On a convex hull the
    // first vertex with no better neighbour is a global maximum.
    int Extreme(Vec3 dir, int start) const;

    // Extent of the hull along the unit direction dir: max minus min of the dot product.
    // hi and lo are start vertices and come back as the extreme vertices.
    double Width(Vec3 dir, int& hi, int& lo) const;

    // Ordered loop of vertices on the silhouette seen along n: the edges between faces facing
    // n (dot >= 0) and faces facing away. Climbs from hint to find a start. False when the
    // loop is not a simple cycle (numerically degenerate faces); then use SilhouetteVertices.
    bool SilhouetteCycle(Vec3 n, int hint, std::vector<int>& cycle) const;

    // Every vertex of a silhouette edge along n, by a scan of all edges.
    void SilhouetteVertices(Vec3 n, std::vector<int>& vertices);

    // Edges whose Gauss arcs meet the closed lune {x : dot(x, a) * dot(x, b) <= 0} between the
    // great circles perpendicular to a and b, found by a walk from vertex start, which should
    // belong to such an edge (the extreme vertex along a x b does).
    void LuneEdges(Vec3 a, Vec3 b, int start, std::vector<int>& edges);

private:
    void NewSearch();

    const ConvexHull& hull_;
    int stamp_ = 0;
    std::vector<int> vertexStamp_;
    std::vector<int> stack_;
};

}  // namespace wb::obb
