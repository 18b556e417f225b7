#include "geometry/native/BoxFinish.h"

#include <algorithm>
#include <cmath>

namespace wb::obb {
namespace {

ObbVector3 ToRecord(Vec3 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
Vec3 FromRecord(ObbVector3 v) {
    return {v.X, v.Y, v.Z};
}

// Gram-Schmidt: the first axis keeps its direction, the second loses its part along the first, and
// the third is rebuilt by the cross product, so the input's third axis is not read.
Frame Orthonormal(const Frame& f) {
    Frame out;
    out.axis[0] = Normalized(f.axis[0]);
    out.axis[1] = Normalized(f.axis[1] - Dot(f.axis[1], out.axis[0]) * out.axis[0]);
    if (Length(out.axis[1]) == 0.0) out.axis[1] = AnyPerpendicular(out.axis[0]);
    out.axis[2] = Cross(out.axis[0], out.axis[1]);
    return out;
}

// Sign that makes the component of largest magnitude positive.
double CanonicalSign(Vec3 a) {
    double m = a.x;
    if (std::fabs(a.y) > std::fabs(m)) m = a.y;
    if (std::fabs(a.z) > std::fabs(m)) m = a.z;
    return m < 0.0 ? -1.0 : 1.0;
}

// Smallest float at least as large as v.
float RoundUp(double v) {
    float f = static_cast<float>(v);
    if (static_cast<double>(f) < v) f = std::nextafter(f, HUGE_VALF);
    return f;
}

bool IsFinite(ObbVector3 v) {
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

ObbBox MeasureBox(const std::vector<Vec3>& points, const Frame& frameIn) {
    ObbBox box{};
    const Frame frame = Orthonormal(frameIn);
    double lo[3], hi[3];
    for (int i = 0; i < 3; ++i)
        lo[i] = HUGE_VAL, hi[i] = -HUGE_VAL;
    for (const Vec3& p : points) {
        for (int i = 0; i < 3; ++i) {
            const double s = Dot(p, frame.axis[i]);
            lo[i] = std::min(lo[i], s), hi[i] = std::max(hi[i], s);
        }
    }
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&](int a, int b) { return hi[a] - lo[a] > hi[b] - lo[b]; });
    Vec3 axes[3];
    Vec3 center;
    for (int i = 0; i < 3; ++i) {
        const int k = order[i];
        axes[i] = frame.axis[k] * CanonicalSign(frame.axis[k]);
        center = center + 0.5 * (lo[k] + hi[k]) * frame.axis[k];
    }
    if (Dot(Cross(axes[0], axes[1]), axes[2]) < 0.0) axes[2] = -axes[2];

    box.Center = ToRecord(center);
    ObbVector3* stored[3] = {&box.Axis1, &box.Axis2, &box.Axis3};
    Vec3 rounded[3];
    for (int i = 0; i < 3; ++i) {
        *stored[i] = ToRecord(axes[i]);
        rounded[i] = FromRecord(*stored[i]);
    }
    // Extents around the stored centre along the stored axes, so the float box holds all.
    const Vec3 c = FromRecord(box.Center);
    double reach[3] = {0.0, 0.0, 0.0};
    for (const Vec3& p : points) {
        for (int i = 0; i < 3; ++i)
            reach[i] = std::max(reach[i], std::fabs(Dot(p - c, rounded[i])));
    }
    box.Extent = {RoundUp(reach[0]), RoundUp(reach[1]), RoundUp(reach[2])};
    return box;
}

}  // namespace

// A turned box around points near the float limit can reach beyond it (a diagonal is longer
// than any coordinate); no float record holds that box, so the world axes are taken, whose box
// spans at most the coordinates' own range.
ObbBox FinishBox(const std::vector<Vec3>& points, const Frame& frame) {
    if (points.empty()) return ObbBox{};
    const ObbBox box = MeasureBox(points, frame);
    if (IsFinite(box.Center) && IsFinite(box.Extent)) return box;
    return MeasureBox(points, Frame{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
}

}  // namespace wb::obb
