// Convex hull of a 3D point set as a vertex/edge/face graph, built with qhull's reentrant
// library. Coplanar facets are merged, so a face is a convex polygon and every edge is a real
// crease between two faces with different normals. The box fits walk this graph: vertex
// neighbours for support (extreme vertex) searches, edge-face links for the Gauss map.
#pragma once

#include <span>
#include <vector>

#include "geometry/native/Vec3.h"

namespace wb::obb {

struct HullEdge {
    int v0 = 0, v1 = 0;  // end vertices
    int f0 = 0, f1 = 0;  // the two faces meeting at the edge
};

// One step around a vertex: a face, then the edge from it to the next face of the fan and
// the vertex across that edge. The face normal is copied in (as floats, to keep fans small)
// so that walks over the hull read each vertex's fan from one place.
struct FanEntry {
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    int edge = 0;
    int neighbor = 0;

    double Along(Vec3 d) const { return nx * d.x + ny * d.y + nz * d.z; }
};

class ConvexHull {
public:
    // Builds the hull of the points; false when the points span less than a solid (qhull
    // reports a flat or degenerate input) or the hull could not be made.
    bool Build(const std::vector<Vec3>& points);

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<Vec3>& FaceNormals() const { return faceNormals_; }
    const std::vector<HullEdge>& Edges() const { return edges_; }
    // Index of each hull vertex in the point list given to Build.
    const std::vector<int>& SourceIndices() const { return sourceIndex_; }

    // Neighbour vertices of v and, in the same order, the edges leading to them.
    std::span<const int> Neighbors(int v) const {
        return {neighbors_.data() + adjStart_[v], neighbors_.data() + adjStart_[v + 1]};
    }
    std::span<const int> IncidentEdges(int v) const {
        return {incident_.data() + adjStart_[v], incident_.data() + adjStart_[v + 1]};
    }
    // The faces around v in cyclic order (same length as Neighbors(v)).
    std::span<const FanEntry> Fan(int v) const {
        return {fans_.data() + adjStart_[v], fans_.data() + adjStart_[v + 1]};
    }
    // For each slot of v's fan, the slot of the same edge in the fan of the vertex across it.
    std::span<const int> TwinSlots(int v) const {
        return {twins_.data() + adjStart_[v], twins_.data() + adjStart_[v + 1]};
    }

private:
    bool BuildWith(const std::vector<Vec3>& points, const char* options);
    void Clear();
    void DropUnusedVertices();
    void SortForLocality();
    void BuildAdjacency();
    bool BuildFans();

    std::vector<Vec3> vertices_;
    std::vector<int> sourceIndex_;
    std::vector<Vec3> faceNormals_;
    std::vector<HullEdge> edges_;
    std::vector<int> adjStart_, neighbors_, incident_;
    std::vector<FanEntry> fans_;
    std::vector<int> twins_;
};

}  // namespace wb::obb
