#include "geometry/native/SearchContext.h"

#include <algorithm>
#include <cmath>

namespace wb::obb {
namespace {

Vec3 PerpendicularPart(Vec3 v, Vec3 unitAxis) {
    return Normalized(v - Dot(v, unitAxis) * unitAxis);
}

// Twice the radius of a ball around the vertex centroid that fits inside every face plane.
double InscribedWidth(const ConvexHull& hull, const std::vector<int>& faceVertex) {
    const std::vector<Vec3>& p = hull.Vertices();
    Vec3 centroid;
    for (const Vec3& v : p)
        centroid = centroid + v;
    centroid = centroid / static_cast<double>(p.size());
    double radius = std::numeric_limits<double>::infinity();
    const std::vector<Vec3>& normals = hull.FaceNormals();
    for (size_t f = 0; f < normals.size(); ++f) {
        radius = std::min(radius, Dot(normals[f], p[faceVertex[f]] - centroid));
    }
    return std::max(0.0, 2.0 * radius * (1.0 - 1e-9));
}

}  // namespace

Vec3 EdgeArc::At(double t) const {
    return std::cos(t) * a + std::sin(t) * u;
}

EdgeArc EdgeArc::Of(const ConvexHull& hull, int edge) {
    const HullEdge& e = hull.Edges()[edge];
    EdgeArc arc;
    arc.d = Normalized(hull.Vertices()[e.v1] - hull.Vertices()[e.v0]);
    arc.a = PerpendicularPart(hull.FaceNormals()[e.f0], arc.d);
    arc.b = PerpendicularPart(hull.FaceNormals()[e.f1], arc.d);
    Vec3 toward = arc.b - Dot(arc.b, arc.a) * arc.a;
    double len = Length(toward);
    if (len < 1e-12 || Length(arc.a) == 0.0 || Length(arc.b) == 0.0) return arc;
    arc.u = toward / len;
    arc.length = std::atan2(Dot(arc.b, arc.u), Dot(arc.b, arc.a));
    arc.valid = arc.length > 1e-12;
    return arc;
}

HullFacts::HullFacts(const ConvexHull& h)
    : hull(h),
      antipode(h.FaceNormals().size(), 0),
      shadow(h.FaceNormals().size()),
      faceVertex(h.FaceNormals().size(), 0),
      arcLost(h.Edges().size(), 0) {
    for (const Vec3& p : h.Vertices())
        radius = std::max(radius, Length(p));
    for (ShadowBound& s : shadow)
        s.diameter = 2.0 * radius;
    for (const HullEdge& e : h.Edges()) {
        faceVertex[e.f0] = e.v0;
        faceVertex[e.f1] = e.v0;
    }
    minWidth = InscribedWidth(h, faceVertex);
    edgeDirection.reserve(h.Edges().size());
    for (const HullEdge& e : h.Edges()) {
        edgeDirection.push_back(Normalized(h.Vertices()[e.v1] - h.Vertices()[e.v0]));
    }
}

SearchContext::SearchContext(HullFacts& f)
    : facts(f),
      hull(f.hull),
      walker(f.hull),
      antipode(f.antipode),
      arcLost(f.arcLost),
      faceVertex(f.faceVertex),
      edgeDirection(f.edgeDirection),
      minWidth(f.minWidth),
      radius(f.radius),
      ownPiece_(f.hull.FaceNormals().size(), 0),
      ownShadow_(f.hull.FaceNormals().size()) {}

void SearchContext::Restart(const BestFrame& start) {
    best = start;
    sideHint = 0;
    ++piece_;
    measured_.clear();
}

std::vector<std::pair<int, ShadowBound>> SearchContext::TakeMeasured() {
    return std::exchange(measured_, {});
}

ShadowBound SearchContext::FaceShadow(int face) const {
    return ownPiece_[face] == piece_ ? ownShadow_[face] : facts.shadow[face];
}

void SearchContext::SetFaceShadow(int face, const ShadowBound& bound) {
    ownPiece_[face] = piece_;
    ownShadow_[face] = bound;
    ownShadow_[face].retried = true;
    if (bound.measured) measured_.push_back({face, ownShadow_[face]});
}

double SearchContext::Evaluate(const Frame& frame, int hints[6]) {
    double volume = 1.0;
    for (int i = 0; i < 3; ++i) {
        volume *= walker.Width(frame.axis[i], hints[2 * i], hints[2 * i + 1]);
        double rest = i == 0 ? minWidth * minWidth : (i == 1 ? minWidth : 1.0);
        if (volume * rest >= best.volume) return std::numeric_limits<double>::infinity();
    }
    return volume;
}

void SearchContext::Offer(const Frame& frame, int hints[6]) {
    double volume = Evaluate(frame, hints);
    if (volume < best.volume) best = {volume, frame};
}

void SearchContext::OfferTouching(const Frame& frame, const int touch[3], int lo[3]) {
    const std::vector<Vec3>& p = hull.Vertices();
    // The start vertices already bound each width from below: often enough to reject.
    double bound = 1.0;
    for (int i = 0; i < 3; ++i)
        bound *= std::max(0.0, Dot(p[touch[i]] - p[lo[i]], frame.axis[i]));
    if (bound >= best.volume) return;
    double volume = 1.0;
    for (int i = 0; i < 3; ++i) {
        const Vec3 n = frame.axis[i];
        // The touching vertex is extreme unless the contact is degenerate (an edge parallel
        // to an axis); climbing from it costs one look at its neighbours and keeps it exact.
        const int hi = walker.Extreme(n, touch[i]);
        lo[i] = walker.Extreme(-n, lo[i]);
        volume *= Dot(p[hi] - p[lo[i]], n);
        const double rest = i == 0 ? minWidth * minWidth : (i == 1 ? minWidth : 1.0);
        if (volume * rest >= best.volume) return;
    }
    best = {volume, frame};
}

// Turning the view by theta about an axis k turns each direction u' of the old shadow's plane
// to u = R u'. With p', q' the silhouette vertices extreme along +-u' and w = p' - q',
// W(u) >= w.u = W(u') - w.(u' - Ru'), and u' - Ru' = (1 - cos) (u' - k (k.u')) - sin (k x u'),
// where k x u' = |sin(k, u')| times the old view: so W(u) >= W(u') - D(u') with
// D(u') = (1 - cos theta) 2 R + sin theta |sin(k, u')| |(p' - q').view|, and the last factor
// is at most depth: second order on round hulls, whose silhouettes are shallow. A rectangle
// along (u, v) covers (W(u') - D(u'))(W(v') - D(v')) >= area (c - b |sin|)(c - b |cos|) with
// c = 1 - (1 - cos theta) 2 R / minWidth, b = sin theta depth / minWidth, and the angle
// between k and u' unknown: with S = |sin| + |cos| in [1, sqrt 2], the factor is
// c^2 - c b S + b^2 (S^2 - 1) / 2, smallest at S = min(sqrt 2, c / b). Without the depth, the
// plain bound: every width moves by at most delta = 2 R theta, so the area drops by at most
// 2 delta diameter + 3 delta^2.
double ShadowBound::AreaAfterTurn(double theta, double radius) const {
    const double delta = 2.0 * radius * theta;
    double bound = area - 2.0 * delta * diameter - 3.0 * delta * delta;
    if (measured && minWidth > 0.0) {
        const double c = 1.0 - (1.0 - std::cos(theta)) * 2.0 * radius / minWidth;
        const double b = std::sin(theta) * depth / minWidth;
        if (c > b) {
            const double s = b > 0.0 ? std::clamp(c / b, 1.0, std::sqrt(2.0)) : 1.0;
            bound = std::max(bound, area * (c * c - c * b * s + 0.5 * b * b * (s * s - 1.0)));
        }
    }
    return bound;
}

// For n1 on the arc: the width along n1 is at least (p - q).n1 for the edge's vertex p (it
// touches every plane of the arc) and any vertex q, a sinusoid whose minimum over the arc is
// at an end. The rectangle around the shadow along n1 changes little from the nearer end
// face's (ShadowBound::AreaAfterTurn).
double SearchContext::ArcWidthBound(int edge, const EdgeArc& arc) const {
    const HullEdge& e = hull.Edges()[edge];
    const std::vector<Vec3>& p = hull.Vertices();
    double width = 0.0;
    for (int q : {antipode[e.f0], antipode[e.f1]}) {
        const Vec3 span = p[e.v0] - p[q];
        width = std::max(width, std::min(Dot(span, arc.a), Dot(span, arc.b)));
    }
    return width;
}

// Every direction of the arc is within half its length of the nearer end face's normal.
double SearchContext::ArcVolumeBound(int edge, const EdgeArc& arc) const {
    const HullEdge& e = hull.Edges()[edge];
    const double width = ArcWidthBound(edge, arc);
    const double area = std::min(FaceShadow(e.f0).AreaAfterTurn(0.5 * arc.length, radius),
                                 FaceShadow(e.f1).AreaAfterTurn(0.5 * arc.length, radius));
    return width > 0.0 && area > 0.0 ? width * area : 0.0;
}

}  // namespace wb::obb
