/*
 * Widens the float record to doubles, works in coordinates along the box's axes and narrows the
 * result to float again. Corners, face points and inside points are first expressed as signed unit
 * coordinates and then placed by At. The axes are taken as orthonormal and are not normalised
 * here, so a projection is a plain dot product. Queries that take an index return false and leave
 * the output untouched when it is out of range.
 */
#include "geometry/native/BoxQueries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "geometry/native/Vec3.h"

namespace wb::obb {
namespace {

Vec3 D(ObbVector3 v) {
    return {v.X, v.Y, v.Z};
}
ObbVector3 F(Vec3 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

struct Box {
    Vec3 center;
    double extent[3];
    Vec3 axis[3];
};

Box Read(const ObbBox& b) {
    return {
        D(b.Center), {b.Extent.X, b.Extent.Y, b.Extent.Z}, {D(b.Axis1), D(b.Axis2), D(b.Axis3)}};
}

void Write(const Box& box, ObbBox& b) {
    b.Center = F(box.center);
    b.Extent = F({box.extent[0], box.extent[1], box.extent[2]});
}

// Box point at signed unit coordinates s (-1..1 per axis).
Vec3 At(const Box& box, const double s[3]) {
    Vec3 p = box.center;
    for (int i = 0; i < 3; ++i)
        p = p + s[i] * box.extent[i] * box.axis[i];
    return p;
}

Vec3 Corner(const Box& box, int index) {
    // The bit worth 4 picks the side on the first axis, 2 on the second and 1 on the third: index
    // 5 gives (+1, -1, +1).
    const double s[3] = {index & 4 ? 1.0 : -1.0, index & 2 ? 1.0 : -1.0, index & 1 ? 1.0 : -1.0};
    return At(box, s);
}

// u clamped to 0..1; NaN (which std::clamp passes through) reads as 0.
double Unit(float u) {
    return u >= 0.0f ? std::min(static_cast<double>(u), 1.0) : 0.0;
}

bool Finite(const Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

ObbVector3 PointInside(const ObbBox& b, float x, float y, float z) {
    // Maps 0..1 to -1..1: 0.5 is the centre of an axis, 0.75 lies halfway from there to the
    // positive face.
    const double s[3] = {2.0 * x - 1.0, 2.0 * y - 1.0, 2.0 * z - 1.0};
    return F(At(Read(b), s));
}

bool Contains(const ObbBox& b, ObbVector3 point) {
    const Box box = Read(b);
    const Vec3 p = D(point);
    if (!Finite(p)) return false;  // and the slack below would be infinite
    // Slack for float rounding of points computed on the surface.
    const double slack =
        16.0 * FLT_EPSILON *
        (MaxAbs(box.center) + MaxAbs(p) + box.extent[0] + box.extent[1] + box.extent[2]);
    // Written so that NaN, which compares false with everything, is outside.
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(Dot(p - box.center, box.axis[i])) <= box.extent[i] + slack)) return false;
    }
    return true;
}

bool CornerPoint(const ObbBox& b, int index, ObbVector3& out) {
    if (index < 0 || index >= kBoxCorners) return false;
    out = F(Corner(Read(b), index));
    return true;
}

bool FacePoint(const ObbBox& b, int index, float u, float v, ObbVector3& out) {
    if (index < 0 || index >= kBoxFaces) return false;
    // Faces come in pairs per axis, negative side first, and u and v follow the next two axes
    // cyclically: index 3 is the positive side of axis 1, with u on axis 2 and v on axis 0.
    const int axis = index / 2;
    double s[3];
    s[axis] = index % 2 ? 1.0 : -1.0;
    s[(axis + 1) % 3] = 2.0 * Unit(u) - 1.0;
    s[(axis + 2) % 3] = 2.0 * Unit(v) - 1.0;
    out = F(At(Read(b), s));
    return true;
}

bool PointOnEdge(const ObbBox& b, int index, float u, ObbVector3& out) {
    if (index < 0 || index >= kBoxEdges) return false;
    const Box box = Read(b);
    const Vec3 from = Corner(box, kEdgeCorners[index][0]), to = Corner(box, kEdgeCorners[index][1]);
    out = F(from + Unit(u) * (to - from));
    return true;
}

bool Edge(const ObbBox& b, int index, ObbLine3& out) {
    if (index < 0 || index >= kBoxEdges) return false;
    const Box box = Read(b);
    out = {F(Corner(box, kEdgeCorners[index][0])), F(Corner(box, kEdgeCorners[index][1]))};
    return true;
}

bool FacePlane(const ObbBox& b, int index, ObbPlane& out) {
    if (index < 0 || index >= kBoxFaces) return false;
    const Box box = Read(b);
    const int axis = index / 2;
    // Points outward on either side, so a box centred at the origin with extent 2 gives offset 2
    // for both faces of that axis.
    const Vec3 normal = (index % 2 ? 1.0 : -1.0) * box.axis[axis];
    const Vec3 onFace = box.center + box.extent[axis] * normal;
    out = {F(normal), static_cast<float>(Dot(normal, onFace))};
    return true;
}

float Distance(const ObbBox& b, ObbVector3 point) {
    const Box box = Read(b);
    const Vec3 p = D(point);
    if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z))
        return std::numeric_limits<float>::quiet_NaN();  // no distance to no point
    double outside = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double s = Dot(p - box.center, box.axis[i]);
        // Negative between the two faces, where the axis adds nothing, so a point inside gives 0.
        // Overshoots of 3 and 4 on two axes give 5.
        const double beyond = std::fabs(s) - box.extent[i];
        if (beyond > 0.0) outside += beyond * beyond;
    }
    return static_cast<float>(std::sqrt(outside));
}

void Enclose(ObbBox& b, ObbVector3 point) {
    Box box = Read(b);
    const Vec3 p = D(point);
    if (!Finite(p)) return;  // no finite box holds it: the box stays as it was
    for (int i = 0; i < 3; ++i) {
        const double s = Dot(p - box.center, box.axis[i]);
        // Relative to the current centre: extent 2 and s = 4 give -2..4, so the centre moves by 1,
        // the extent becomes 3 and the far face stays put. The other projections are unaffected
        // because the axes are perpendicular.
        const double lo = std::min(-box.extent[i], s), hi = std::max(box.extent[i], s);
        box.center = box.center + 0.5 * (lo + hi) * box.axis[i];
        box.extent[i] = 0.5 * (hi - lo);
    }
    Write(box, b);
}

void Scale(ObbBox& b, ObbVector3 center, ObbVector3 factor) {
    Box box = Read(b);
    const Vec3 pivot = D(center);
    const double f[3] = {factor.X, factor.Y, factor.Z};
    Vec3 moved = pivot;
    for (int i = 0; i < 3; ++i) {
        // Factors act along the box's own axes, not the world's. A negative one mirrors the centre
        // through the pivot while the extent stays non-negative: offset 3, extent 1 and factor -2
        // give -6 and 2.
        moved = moved + f[i] * Dot(box.center - pivot, box.axis[i]) * box.axis[i];
        box.extent[i] *= std::fabs(f[i]);
    }
    box.center = moved;
    Write(box, b);
}

void Translate(ObbBox& b, ObbVector3 offset) {
    b.Center = F(D(b.Center) + D(offset));
}

ObbMatrix3X4 LocalToWorld(const ObbBox& b) {
    // The axes become the columns and the centre the translation; local units are world units, not
    // fractions of the extents.
    const ObbVector3 &x = b.Axis1, &y = b.Axis2, &z = b.Axis3, &c = b.Center;
    return {x.X, y.X, z.X, c.X, x.Y, y.Y, z.Y, c.Y, x.Z, y.Z, z.Z, c.Z};
}

ObbMatrix3X4 WorldToLocal(const ObbBox& b) {
    // Inverts LocalToWorld by transposing the rotation, which relies on orthonormal axes; the last
    // column is minus the centre's projection.
    const Box box = Read(b);
    float row[3][4];
    for (int i = 0; i < 3; ++i) {
        const Vec3 a = box.axis[i];
        row[i][0] = static_cast<float>(a.x), row[i][1] = static_cast<float>(a.y);
        row[i][2] = static_cast<float>(a.z);
        row[i][3] = static_cast<float>(-Dot(a, box.center));
    }
    return {row[0][0], row[0][1], row[0][2], row[0][3], row[1][0], row[1][1],
            row[1][2], row[1][3], row[2][0], row[2][1], row[2][2], row[2][3]};
}

}  // namespace wb::obb
