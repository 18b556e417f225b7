/*
 * Searches for the smallest box by brute force: each candidate orientation becomes a full Frame,
 * measured over all hull vertices. AboutAxis fixes one axis and takes the other two from a planar
 * rectangle, while Triple solves for a frame from three edge directions. ReferenceMinimumVolume
 * feeds both and keeps the minimum, so a candidate without a solution can return infinity and
 * change nothing.
 */
#include "tests/geometry/ReferenceFit.h"

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/native/BruteFit.h"
#include "geometry/native/Polygon2D.h"

namespace wb::obb::testing {
namespace {

double AboutAxis(const std::vector<Vec3>& points, Vec3 n) {
    n = Normalized(n);
    const Vec3 side = AnyPerpendicular(n), up = Cross(n, side);
    std::vector<Vec2> flat;
    for (const Vec3& p : points)
        flat.push_back({Dot(p, side), Dot(p, up)});
    const Rectangle2D rect = MinAreaRectangle(ConvexHull2D(flat));
    Frame f;
    f.axis[0] = n;
    f.axis[1] = Normalized(rect.direction.x * side + rect.direction.y * up);
    f.axis[2] = Cross(n, f.axis[1]);
    return FrameVolume(points, f);
}

// Orientations with edges i, j, k flush with three adjacent faces, anywhere on the circles.
double Triple(const std::vector<Vec3>& points, Vec3 di, Vec3 dj, Vec3 dk) {
    const Vec3 a = AnyPerpendicular(di), u = Cross(di, a);
    const double aj = Dot(a, dj), uj = Dot(u, dj), ak = Dot(a, dk), uk = Dot(u, dk);
    const double kappa = Dot(dj, dk);
    // Axis 0 is cos(t) * a + sin(t) * u, at right angles to di for any t, and axis 1 is at right
    // angles to dj. Requiring the same of axis 2 and dk gives A cos^2 + B cos sin + C sin^2 = 0,
    // or R cos(2t - phi) = -(A + C).
    const double A = aj * ak - kappa, B = aj * uk + uj * ak, C = uj * uk - kappa;
    const double R = std::hypot(A - C, B);
    double best = std::numeric_limits<double>::infinity();
    if (R < 1e-14 || std::fabs(A + C) > R) return best;
    const double phi = std::atan2(B, A - C), delta = std::acos(-(A + C) / R);
    for (double twice : {phi + delta, phi - delta}) {
        const double t = 0.5 * twice;
        Frame f;
        f.axis[0] = std::cos(t) * a + std::sin(t) * u;
        const Vec3 x = Cross(f.axis[0], dj);
        // For di, dj, dk = x, y, z and a = y, the root t = 0 puts axis 0 on dj, which leaves no
        // axis 1; t = pi / 2 gives a valid frame.
        if (Length(x) < 1e-9) continue;
        f.axis[1] = Normalized(x);
        f.axis[2] = Cross(f.axis[0], f.axis[1]);
        best = std::min(best, FrameVolume(points, f));
    }
    return best;
}

}  // namespace

double ReferenceMinimumVolume(const ConvexHull& hull) {
    const std::vector<Vec3>& p = hull.Vertices();
    std::vector<Vec3> dirs;
    for (const HullEdge& e : hull.Edges())
        dirs.push_back(Normalized(p[e.v1] - p[e.v0]));
    double best = std::numeric_limits<double>::infinity();
    for (Vec3 n : hull.FaceNormals())
        best = std::min(best, AboutAxis(p, n));
    for (size_t i = 0; i < dirs.size(); ++i) {
        best = std::min(best, AboutAxis(p, dirs[i]));
        for (size_t j = i + 1; j < dirs.size(); ++j) {
            const Vec3 n = Cross(dirs[i], dirs[j]);
            if (Length(n) > 1e-9) best = std::min(best, AboutAxis(p, n));
        }
    }
    for (size_t i = 0; i < dirs.size(); ++i) {
        for (size_t j = 0; j < dirs.size(); ++j) {
            // Swapping dj and dk only swaps the last two axes of the box, so k starts after j.
            for (size_t k = j + 1; k < dirs.size(); ++k) {
                if (i == j || i == k) continue;
                best = std::min(best, Triple(p, dirs[i], dirs[j], dirs[k]));
            }
        }
    }
    return best;
}

}  // namespace wb::obb::testing
