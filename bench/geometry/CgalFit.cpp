/*
 * Compiles in one of two forms: with WB_HAVE_CGAL it fits CGAL's box and works out the volume from
 * the corners, without it the same functions answer false and 0, so callers link either way and
 * ask CgalAvailable which form they have.
 */
#include "bench/geometry/CgalFit.h"

#ifdef WB_HAVE_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/optimal_bounding_box.h>

#include <array>
#include <cmath>
#endif

namespace wb::bench {

#ifdef WB_HAVE_CGAL
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using Vector = Kernel::Vector_3;

// Volume of a box given as 8 corners in any order: the three edges at corner 0 are the only
// mutually perpendicular triple among its vectors to the other corners.
double BoxVolume(const std::array<Point, 8>& corners) {
    // Holds three edges, three face diagonals and the space diagonal, in unknown order.
    Vector v[7];
    for (int i = 0; i < 7; ++i)
        v[i] = corners[i + 1] - corners[0];
    double bestSkew = HUGE_VAL, volume = 0.0;
    for (int a = 0; a < 7; ++a) {
        for (int b = a + 1; b < 7; ++b) {
            for (int c = b + 1; c < 7; ++c) {
                // The tiny term keeps a zero-length vector from dividing 0 by 0.
                auto cosine = [](const Vector& x, const Vector& y) {
                    return std::fabs(x * y) /
                           std::sqrt(x.squared_length() * y.squared_length() + 1e-300);
                };
                const double skew = cosine(v[a], v[b]) + cosine(v[a], v[c]) + cosine(v[b], v[c]);
                // Taking the smallest sum of cosines finds the edges even when rounding leaves
                // them not quite perpendicular, where a test for exactly 0 would fail. Edges of 1,
                // 2 and 3 give a determinant of 6.
                if (skew < bestSkew)
                    bestSkew = skew, volume = std::fabs(CGAL::determinant(v[a], v[b], v[c]));
            }
        }
    }
    return volume;
}

}  // namespace

bool CgalAvailable() {
    return true;
}

double CgalBoxVolume(const std::vector<ObbVector3>& points, uint32_t seed) {
    std::vector<Point> input;
    input.reserve(points.size());
    for (const ObbVector3& p : points)
        input.emplace_back(p.X, p.Y, p.Z);
    std::array<Point, 8> corners;
    CGAL::oriented_bounding_box(input, corners, CGAL::parameters::random_seed(seed));
    return BoxVolume(corners);
}
#else
bool CgalAvailable() {
    return false;
}
double CgalBoxVolume(const std::vector<ObbVector3>&, uint32_t) {
    return 0.0;
}
#endif

}  // namespace wb::bench
