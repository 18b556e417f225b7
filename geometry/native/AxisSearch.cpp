#include "geometry/native/AxisSearch.h"

#include <algorithm>
#include <cmath>

#include "geometry/native/Polygon2D.h"

namespace wb::obb {
namespace {

struct Scratch {
    std::vector<int> cycle;
    std::vector<Vec2> ring, deque, shadow;
};

Scratch& LocalScratch() {
    thread_local Scratch scratch;
    return scratch;
}

}  // namespace

const std::vector<Vec2>& ShadowOutline(SearchContext& ctx, Vec3 n, Vec3 side, Vec3 up) {
    Scratch& s = LocalScratch();
    const bool ordered = ctx.walker.SilhouetteCycle(n, ctx.sideHint, s.cycle);
    if (!ordered) ctx.walker.SilhouetteVertices(n, s.cycle);
    s.shadow.clear();
    if (s.cycle.empty()) return s.shadow;
    ctx.sideHint = s.cycle.front();
    const std::vector<Vec3>& p = ctx.hull.Vertices();
    s.ring.clear();
    for (int v : s.cycle)
        s.ring.push_back({Dot(p[v], side), Dot(p[v], up), Dot(p[v], n)});
    if (ordered) {
        ConvexHullOfPolygon(s.ring, s.deque, s.shadow);
    } else {
        s.shadow = ConvexHull2D(s.ring);
    }
    return s.shadow;
}

namespace {

// Where the extreme vertex against -n(t) changes along the arc: the first t after `after` at
// which a neighbour of v overtakes it. Returns false when none does before the arc's end.
bool NextAntipodalCrossing(const SearchContext& ctx, const EdgeArc& arc, int v, double after,
                           double& t, int& nextVertex, int& crossedEdge) {
    const std::vector<Vec3>& p = ctx.hull.Vertices();
    auto neighbors = ctx.hull.Neighbors(v);
    auto edges = ctx.hull.IncidentEdges(v);
    t = arc.length;
    nextVertex = -1;
    for (size_t i = 0; i < neighbors.size(); ++i) {
        Vec3 delta = p[neighbors[i]] - p[v];
        // gain(t) = dot(delta, -n(t)) = A cos t + B sin t
        double A = -Dot(delta, arc.a), B = -Dot(delta, arc.u);
        double zero = std::atan2(-A, B);
        if (zero < 0.0) zero += M_PI;
        if (zero <= after || zero > t) continue;
        if (-A * std::sin(zero) + B * std::cos(zero) <= 0.0) continue;  // not rising through 0
        t = zero;
        nextVertex = neighbors[i];
        crossedEdge = edges[i];
    }
    return nextVertex >= 0;
}

}  // namespace

bool SearchAboutAxis(SearchContext& ctx, Vec3 n, int& hi, int& lo, ShadowBound* shadow,
                     double areaBound) {
    n = Normalized(n);
    const double width = ctx.walker.Width(n, hi, lo);
    areaBound = std::max(areaBound, ctx.minWidth * ctx.minWidth);
    if (shadow != nullptr) shadow->area = std::max(shadow->area, areaBound);
    if (width * areaBound >= ctx.best.volume) return false;
    const Vec3 side = AnyPerpendicular(n);
    const Vec3 up = Cross(n, side);
    const Rectangle2D rect = MinAreaRectangle(ShadowOutline(ctx, n, side, up));
    if (shadow != nullptr) {
        shadow->area = rect.area, shadow->diameter = rect.diagonal;
        shadow->minWidth = rect.minWidth, shadow->depth = rect.antipodalSpread;
        shadow->measured = true;
    }
    if (width * rect.area >= ctx.best.volume) return true;
    Frame frame;
    frame.axis[0] = n;
    frame.axis[1] = Normalized(rect.direction.x * side + rect.direction.y * up);
    frame.axis[2] = Cross(n, frame.axis[1]);
    int hints[6] = {hi, lo, ctx.sideHint, ctx.sideHint, ctx.sideHint, ctx.sideHint};
    ctx.Offer(frame, hints);
    return true;
}

// Faces come ordered by normal, so each is close to the last one whose shadow was measured,
// which bounds this face's shadow rectangle (ShadowBound::AreaAfterTurn); if even the bound
// cannot beat the best box, the face's own shadow is not needed.
void SearchFaceAxes(SearchContext& ctx, HullFacts& facts, int begin, int end) {
    const std::vector<Vec3>& normals = ctx.hull.FaceNormals();
    int lo = 0;
    int reference = -1;  // the last face whose shadow was measured
    for (int f = begin; f < end; ++f) {
        int hi = ctx.faceVertex[f];
        double area = 0.0;
        if (reference >= 0) {
            const double chord = Length(normals[f] - normals[reference]);
            const double theta = 2.0 * std::asin(std::min(1.0, 0.5 * chord));
            const ShadowBound& known = facts.shadow[reference];
            area = known.AreaAfterTurn(theta, ctx.radius);
            const double width = ctx.walker.Width(normals[f], hi, lo);
            if (area > 0.0 && width * area >= ctx.best.volume) {
                facts.antipode[f] = lo;
                facts.shadow[f].area = area;
                facts.shadow[f].diameter = known.diameter + 2.0 * 2.0 * ctx.radius * theta;
                continue;
            }
        }
        if (SearchAboutAxis(ctx, normals[f], hi, lo, &facts.shadow[f], area)) reference = f;
        facts.antipode[f] = lo;
    }
}

namespace {

// Every box with an axis on the arc, bounded piece by piece: the shadows at points inside the
// arc are measured, so that every direction of the arc is within length / (2 pieces) of a
// measured one. Long arcs (round hulls' coarse parts, the rims of thin ones) are where the
// end faces alone bound too loosely. The pieces are as few as would do were the shadows
// inside like those at the ends, at most kMaxArcPieces; none when even those would not.
constexpr int kMaxArcPieces = 32;

int ArcPieces(const SearchContext& ctx, int edge, const EdgeArc& arc) {
    const HullEdge& e = ctx.hull.Edges()[edge];
    const double width = ctx.ArcWidthBound(edge, arc);
    const ShadowBound a = ctx.FaceShadow(e.f0), b = ctx.FaceShadow(e.f1);
    for (int pieces = 2; pieces <= kMaxArcPieces; ++pieces) {
        const double theta = 0.5 * arc.length / pieces;
        const double area =
            std::min(a.AreaAfterTurn(theta, ctx.radius), b.AreaAfterTurn(theta, ctx.radius));
        if (width * area >= ctx.best.volume) return pieces;
    }
    return 0;
}

bool SplitArcCannotWin(SearchContext& ctx, int edge, const EdgeArc& arc) {
    const HullEdge& e = ctx.hull.Edges()[edge];
    const int pieces = ArcPieces(ctx, edge, arc);
    if (pieces == 0) return false;
    const std::vector<Vec3>& p = ctx.hull.Vertices();
    const double step = arc.length / pieces;
    ShadowBound before = ctx.FaceShadow(e.f0);
    Vec3 from = arc.a;
    int lo = ctx.antipode[e.f0];
    for (int piece = 1; piece <= pieces; ++piece) {
        ShadowBound after = ctx.FaceShadow(e.f1);
        Vec3 to = arc.b;
        if (piece < pieces) {
            to = arc.At(piece * step);
            after = ShadowBound{};
            after.diameter = 2.0 * ctx.radius;
            int hi = e.v0;
            SearchAboutAxis(ctx, to, hi, lo, &after);
        }
        // The edge's vertex touches every plane of the arc: the width is at least a sinusoid
        // through it and a far vertex, smallest at an end of the piece.
        double width = 0.0;
        for (int q : {lo, ctx.antipode[e.f0], ctx.antipode[e.f1]}) {
            const Vec3 span = p[e.v0] - p[q];
            width = std::max(width, std::min(Dot(span, from), Dot(span, to)));
        }
        const double area = std::min(before.AreaAfterTurn(0.5 * step, ctx.radius),
                                     after.AreaAfterTurn(0.5 * step, ctx.radius));
        if (width * area < ctx.best.volume) return false;
        before = after, from = to;
    }
    return true;
}

// The arc bound from the end faces, measuring their shadows first if they were only bounded,
// then piece by piece.
bool ArcBoundsLose(SearchContext& ctx, int edge, const EdgeArc& arc) {
    if (ctx.ArcVolumeBound(edge, arc) >= ctx.best.volume) return true;
    bool refined = false;
    const HullEdge& e = ctx.hull.Edges()[edge];
    for (int f : {e.f0, e.f1}) {
        const ShadowBound before = ctx.FaceShadow(f);
        if (before.measured || before.retried) continue;
        // Once a face's shadow could not win, it never can: the best only shrinks.
        ShadowBound shadow = before;
        int hi = ctx.faceVertex[f], lo = ctx.antipode[f];
        SearchAboutAxis(ctx, ctx.hull.FaceNormals()[f], hi, lo, &shadow);
        ctx.SetFaceShadow(f, shadow);
        refined = true;
    }
    if (refined && ctx.ArcVolumeBound(edge, arc) >= ctx.best.volume) return true;
    return SplitArcCannotWin(ctx, edge, arc);
}

}  // namespace

bool ArcCannotWin(SearchContext& ctx, int edge, const EdgeArc& arc) {
    if (ctx.arcLost[edge]) return true;
    const bool lost = ArcBoundsLose(ctx, edge, arc);
    // Kept for the later stages: the best box only shrinks.
    if (lost) ctx.arcLost[edge] = 1;
    return lost;
}

void SearchAntipodalAxes(SearchContext& ctx, int begin, int end) {
    const std::vector<HullEdge>& edges = ctx.hull.Edges();
    const int guard = static_cast<int>(ctx.hull.Vertices().size());
    for (int e = begin; e < end; ++e) {
        const EdgeArc arc = EdgeArc::Of(ctx.hull, e);
        if (!arc.valid || ArcCannotWin(ctx, e, arc)) continue;
        int v = ctx.walker.Extreme(-arc.a, ctx.antipode[edges[e].f0]);
        double t = -1.0;
        for (int step = 0; step < guard; ++step) {
            int next = -1, crossed = -1;
            if (!NextAntipodalCrossing(ctx, arc, v, t, t, next, crossed)) break;
            if (crossed > e) {
                int hi = edges[e].v0, lo = next;
                // The shadow here is bounded from both end faces of the arc.
                const double area =
                    std::max(ctx.FaceShadow(edges[e].f0).AreaAfterTurn(t, ctx.radius),
                             ctx.FaceShadow(edges[e].f1).AreaAfterTurn(arc.length - t, ctx.radius));
                SearchAboutAxis(ctx, arc.At(t), hi, lo, nullptr, area);
            }
            v = next;
        }
    }
}

}  // namespace wb::obb
