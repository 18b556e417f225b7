// The box orientations with three hull edges flush with three mutually adjacent box faces.
//
// For an edge e1 the first box normal n1 moves along e1's Gauss arc. A second edge can be
// flush with a face perpendicular to n1 only if its arc meets the great circle perpendicular
// to some n1 of the arc, i.e. meets the lune swept by those circles; a walk over the hull
// collects these edges. On that circle each such edge touches along a line at an angle psi
// (measured from e1's direction, modulo 180 degrees); the third normal n1 x n2 lies 90
// degrees further on. Pairs of lune edges whose angle ranges are 90 degrees apart are solved
// exactly: n1 = c a + s u with (n1.d2)(n1.d3) = d2.d3, a quadratic form in (c, s). Angles
// are kept as pseudo-angles (no trigonometry): a quarter turn adds exactly one unit.
// Degenerate families (an edge parallel to a box normal) become fixed-axis searches.
#pragma once

#include <vector>

#include "geometry/native/SearchContext.h"
#include "geometry/native/ShadowWidths.h"

namespace wb::obb {

class EdgeTripleSearch {
public:
    // From widthTableCandidates candidates of one first edge on, they are first bounded by
    // the widths of the shadow along its arc.
    EdgeTripleSearch(SearchContext& ctx, size_t widthTableCandidates)
        : ctx_(ctx), widthTableCandidates_(widthTableCandidates) {}

    // Offers every orientation of the kind above whose first edge is begin..end-1 to ctx; each
    // triple is taken once, from its lowest-numbered edge.
    void Run(int begin, int end);

private:
    struct Candidate {
        int edge = 0;
        Vec3 d;                           // unit direction
        Vec3 f, g;                        // normals of its two faces (the ends of its Gauss arc)
        double alpha = 0.0;               // dot(a, d)
        double beta = 0.0;                // dot(u, d)
        double keyLo = 0.0, keyHi = 0.0;  // part of e1's arc (as 1 - cos t) where it can touch
        double lo = 0.0, hi = 0.0;        // pseudo-angle range of its contact line, period 2
        int top = 0, bottom = 0;          // start vertices for the extremes along its normal
        double widthBound = 0.0;          // no width along its arc is smaller
    };

    // A point n1 = c a + s u of the arc's half circle (c^2 + s^2 = 1, s >= 0); points are
    // ordered by key = 1 - c.
    struct ArcPoint {
        double c = 1.0, s = 0.0, key = 0.0;
    };

    // Per e1: its arc and the vectors the candidates are measured against.
    struct Sweep {
        EdgeArc arc;
        int e1 = 0;
        ArcPoint start, end;  // the arc's ends (normals a and b)
        Vec3 wa, wb, wu;      // a x d1, b x d1, u x d1
    };

    void SearchEdge(int e1);
    void CheckParallelFamily(const Sweep& sweep, Vec3 d);
    bool ContactWindow(const Sweep& sweep, Vec3 f, Vec3 g, ArcPoint& lo, ArcPoint& hi) const;
    // 0: no contact on the arc; 1: narrow; 2: wide.
    int MakeCandidate(const Sweep& sweep, int edge, Vec3 d, Candidate& c) const;
    void DropByShadowWidths(const Sweep& sweep);
    void MatchPairs(const Sweep& sweep);
    struct Order {
        double lo, hi;
        int index;
    };
    void MatchShifted(const Sweep& sweep, const std::vector<Order>& queries,
                      const std::vector<Order>& data, double dataWidth, double shift);
    void SolvePair(const Sweep& sweep, const Candidate& k, const Candidate& l);
    void TryDirection(const Sweep& sweep, double c, double s, const Candidate& k,
                      const Candidate& l);
    void QueueAxis(Vec3 n);
    double WidthBound(int edge);  // ArcWidthBound, cached per edge

    SearchContext& ctx_;
    size_t widthTableCandidates_;
    std::vector<int> lune_;
    std::vector<Candidate> narrow_, wide_;
    std::vector<Order> bands_[2];  // narrow candidates by lower angle: thin ones, thicker ones
    double bandWidth_[2] = {0.0, 0.0};
    std::vector<Vec3> fixedAxes_;
    ShadowWidths widths_;
    std::vector<double> widthBound_;  // per edge, -1 until computed
    double firstWidth_ = 0.0;         // width bound of e1's arc
};

}  // namespace wb::obb
