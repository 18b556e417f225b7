/*
 * Drops non-finite input, then recentres and scales the rest so that the longest bounding-box side
 * runs from -1 to 1. Classify judges that scaled copy by successive farthest-point picks, using
 * the scale and magnitude the constructor leaves behind.
 */
#include "geometry/native/PointSet.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace wb::obb {
namespace {

// Ties keep the lowest index. An empty vector yields 0, so check for points before indexing.
size_t Farthest(const std::vector<Vec3>& points, auto distance) {
    size_t best = 0;
    double bestValue = -1.0;
    for (size_t i = 0; i < points.size(); ++i) {
        double value = distance(points[i]);
        if (value > bestValue) bestValue = value, best = i;
    }
    return best;
}

}  // namespace

PointSet::PointSet(const ObbVector3* points, int count) {
    if (points == nullptr || count <= 0) return;
    original_.reserve(count);
    Vec3 lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < count; ++i) {
        const ObbVector3& q = points[i];
        if (!std::isfinite(q.X) || !std::isfinite(q.Y) || !std::isfinite(q.Z)) continue;
        Vec3 p{q.X, q.Y, q.Z};
        original_.push_back(p);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        magnitude_ = std::max(magnitude_, MaxAbs(p));
    }
    if (original_.empty()) return;
    const Vec3 origin = 0.5 * (lo + hi);
    // Half the longest side: if that is x from 2 to 10, the origin's x is 6, the scale is 4 and 10
    // maps to 1.
    scale_ = 0.5 * MaxAbs(hi - lo);
    unit_.reserve(original_.size());
    // When all points coincide, a zero inverse puts the copies at the origin instead of dividing
    // by zero.
    const double inverse = scale_ > 0.0 ? 1.0 / scale_ : 0.0;
    for (const Vec3& p : original_)
        unit_.push_back((p - origin) * inverse);
}

PointShape PointSet::Classify(Vec3& normal) const {
    normal = {0, 0, 1};
    if (unit_.empty()) return PointShape::Empty;
    if (scale_ == 0.0) return PointShape::Single;
    // Spreads below a few float steps of the largest coordinate are rounding, not shape.
    const double tolerance = std::max(4.0 * FLT_EPSILON * magnitude_ / scale_, 1e-12);
    // A non-zero scale means two points differ, so b cannot equal a and the line has a direction.
    const Vec3 a = unit_[Farthest(unit_, [](Vec3 p) { return Dot(p, p); })];
    const Vec3 b = unit_[Farthest(unit_, [&](Vec3 p) { return Length(p - a); })];
    const Vec3 line = Normalized(b - a);
    auto offLine = [&](Vec3 p) { return Length(Cross(p - a, line)); };
    const Vec3 c = unit_[Farthest(unit_, offLine)];
    if (offLine(c) <= tolerance) {
        normal = AnyPerpendicular(line);
        return PointShape::Flat;
    }
    // c lies off the line by more than the tolerance, so this cross product does not vanish.
    normal = Normalized(Cross(line, c - a));
    auto offPlane = [&](Vec3 p) { return std::fabs(Dot(p - a, normal)); };
    const Vec3 d = unit_[Farthest(unit_, offPlane)];
    return offPlane(d) <= tolerance ? PointShape::Flat : PointShape::Solid;
}

}  // namespace wb::obb
