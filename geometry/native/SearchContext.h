// State of the exact minimum-volume box search over one convex hull: what every worker reads
// (the hull's facts: a lower bound on its width, its radius, and per face what the face stage
// learnt), and what each worker keeps for itself (the best box orientation so far, a walker,
// faces whose shadow it measured later), with exact evaluation of a candidate orientation
// and the Gauss-map arc of each hull edge.
#pragma once

#include <limits>
#include <utility>
#include <vector>

#include "geometry/native/ConvexHull.h"
#include "geometry/native/HullWalker.h"

namespace wb::obb {

// The Gauss-map arc of an edge: the outward directions of planes that touch the hull along
// the edge, from the normal of face f0 to that of face f1, on the great circle perpendicular
// to the edge. n(t) = cos(t) a + sin(t) u for t in [0, length].
struct EdgeArc {
    Vec3 d;     // unit edge direction, v0 to v1
    Vec3 a, b;  // end normals (face f0, face f1), made exactly perpendicular to d
    Vec3 u;     // unit, perpendicular to a and d, towards b
    double length = 0.0;
    bool valid = false;

    Vec3 At(double t) const;
    static EdgeArc Of(const ConvexHull& hull, int edge);
};

struct BestFrame {
    double volume = std::numeric_limits<double>::infinity();
    Frame frame{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

// What is known of the hull's shadow seen along a face's normal: a lower bound of the area of
// any rectangle around it and an upper bound of its diameter; when measured (the bounds are
// then exact), also its smallest width and its depth: the largest difference of height along
// the normal between two silhouette vertices that are extreme along opposite directions.
struct ShadowBound {
    double area = 0.0, diameter = 0.0;
    double minWidth = 0.0, depth = 0.0;
    bool measured = false;
    bool retried = false;  // a worker measured it after the face stage, or found it could not win

    // Lower bound of the area of any rectangle around the shadow seen along a direction turned
    // by at most theta from this one, for a hull within radius of the origin.
    double AreaAfterTurn(double theta, double radius) const;
};

// Facts about the hull for all workers of one search. The face stage fills the per-face
// entries (each face by one worker); after it they are only read.
struct HullFacts {
    explicit HullFacts(const ConvexHull& hull);

    const ConvexHull& hull;
    std::vector<int> antipode;        // per face: vertex farthest against its normal
    std::vector<ShadowBound> shadow;  // per face, from the fixed-axis search along its normal
    std::vector<int> faceVertex;      // per face: one of its vertices
    // Per edge: a stage found that no box with an axis on its Gauss arc can win. Written by
    // the piece that holds the edge (the same piece in every stage over the edges).
    std::vector<char> arcLost;
    std::vector<Vec3> edgeDirection;  // per edge: unit vector from v0 to v1
    double minWidth = 0.0;            // no direction has a smaller width
    double radius = 0.0;              // no hull vertex is farther from the origin
};

class SearchContext {
public:
    explicit SearchContext(HullFacts& facts);

    // Starts a new piece of work from the given best box, forgetting what the last piece
    // learnt, so that each piece's result depends only on the piece and that box.
    void Restart(const BestFrame& start);

    // Box volume for the orthonormal frame, or infinity once it provably cannot beat the best.
    // hints holds start vertices (max, min) per axis and returns the extreme vertices.
    double Evaluate(const Frame& frame, int hints[6]);
    // Evaluates and keeps the frame when it is the smallest box so far.
    void Offer(const Frame& frame, int hints[6]);
    // Same for a frame whose +axis sides should touch the given vertices (the searches start
    // there); lo holds start vertices for the far sides.
    void OfferTouching(const Frame& frame, const int touch[3], int lo[3]);

    // Lower bound of the hull's width along any direction of the edge's Gauss arc (needs the
    // face search done, for the antipodes).
    double ArcWidthBound(int edge, const EdgeArc& arc) const;
    // Lower bound of the volume of any box with an axis on the edge's Gauss arc, from the
    // widths along the arc and the shadows at its two end faces (needs the face search done).
    double ArcVolumeBound(int edge, const EdgeArc& arc) const;

    // The face's shadow bounds: this worker's own measurement since the last restart, else the
    // face stage's.
    ShadowBound FaceShadow(int face) const;
    // Keeps the bounds this worker found for the face (measured or not).
    void SetFaceShadow(int face, const ShadowBound& bound);
    // The faces whose shadows were measured since the last restart (exact, so any worker may
    // hand them on), emptying the list.
    std::vector<std::pair<int, ShadowBound>> TakeMeasured();

    const HullFacts& facts;
    const ConvexHull& hull;
    HullWalker walker;
    BestFrame best;
    const std::vector<int>& antipode;
    std::vector<char>& arcLost;
    const std::vector<int>& faceVertex;
    const std::vector<Vec3>& edgeDirection;
    const double minWidth, radius;
    int sideHint = 0;  // start vertex for silhouette searches

private:
    int piece_ = 1;
    std::vector<int> ownPiece_;  // per face: the piece that set ownShadow_, or 0
    std::vector<ShadowBound> ownShadow_;
    std::vector<std::pair<int, ShadowBound>> measured_;
};

}  // namespace wb::obb
