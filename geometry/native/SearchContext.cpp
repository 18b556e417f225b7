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
      shadowArea(h.FaceNormals().size(), 0.0),
      shadowDiameter(h.FaceNormals().size(), 0.0),
      shadowMeasured(h.FaceNormals().size(), 0),
      faceVertex(h.FaceNormals().size(), 0) {
    for (const Vec3& p : h.Vertices())
        radius = std::max(radius, Length(p));
    std::fill(shadowDiameter.begin(), shadowDiameter.end(), 2.0 * radius);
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

SearchContext::SearchContext(const HullFacts& f)
    : facts(f),
      hull(f.hull),
      walker(f.hull),
      antipode(f.antipode),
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
    if (ownPiece_[face] == piece_) return ownShadow_[face];
    return {facts.shadowArea[face], facts.shadowDiameter[face], facts.shadowMeasured[face] != 0};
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

// For n1 on the arc: the width along n1 is at least (p - q).n1 for the edge's vertex p (it
// touches every plane of the arc) and any vertex q, a sinusoid whose minimum over the arc is
// at an end. The rectangle around the shadow along n1 changes little from the nearer end
// face's: turning the view by theta moves every width by at most delta = 2 R theta, so the
// area drops by at most delta (w + w') + delta^2 <= 2 delta D + 3 delta^2 (D the end's
// shadow diameter).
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

double SearchContext::ArcVolumeBound(int edge, const EdgeArc& arc) const {
    const HullEdge& e = hull.Edges()[edge];
    const double width = ArcWidthBound(edge, arc);
    const double delta = radius * arc.length;  // 2 R (length / 2)
    double area = HUGE_VAL;
    for (int f : {e.f0, e.f1}) {
        const ShadowBound shadow = FaceShadow(f);
        area = std::min(area, shadow.area - 2.0 * delta * shadow.diameter - 3.0 * delta * delta);
    }
    return width > 0.0 && area > 0.0 ? width * area : 0.0;
}

}  // namespace wb::obb
