// The native fits through their C entry points: a box's own corners give that box back,
// every point ends up inside, the exact fit never loses to the brute-force one, and the
// degenerate inputs (nothing, few, flat, collinear, repeated, huge and tiny) are handled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/native/ObbExports.h"
#include "tests/geometry/PointSets.h"

namespace wb::obb::testing {
namespace {

using Fit = void (*)(const ObbVector3*, int32_t, ObbVector3*, ObbVector3*, ObbVector3*);

// Double-precision copy of a fit's float result. Extents are half-lengths, hence the factor 8 in
// Volume: extents 3, 2, 1 give 48, a 6 by 4 by 2 box. axis[i] is the direction that extent[i] is
// measured along.
struct Box {
    double center[3], extent[3], axis[3][3];
    double Volume() const { return 8.0 * extent[0] * extent[1] * extent[2]; }
};

// Runs either entry point through the shared signature and widens its floats to double, so the
// arithmetic in the checks adds no float rounding or overflow of its own.
Box RunFit(Fit fit, const Points& points) {
    ObbVector3 c{}, e{}, a[3]{};
    fit(points.data(), static_cast<int32_t>(points.size()), &c, &e, a);
    return {{c.X, c.Y, c.Z},
            {e.X, e.Y, e.Z},
            {{a[0].X, a[0].Y, a[0].Z}, {a[1].X, a[1].Y, a[1].Z}, {a[2].X, a[2].Y, a[2].Z}}};
}

// Largest absolute coordinate, or zero for an empty set. Tests multiply it by a relative
// tolerance, since the rounding error of a float grows with its magnitude.
double Scale(const Points& points) {
    double m = 0.0;
    for (const ObbVector3& p : points)
        m = std::max({m, double(std::fabs(p.X)), double(std::fabs(p.Y)), double(std::fabs(p.Z))});
    return m;
}

// Largest amount by which a point lies outside the box, along any of its axes.
double WorstOverhang(const Box& b, const Points& points) {
    // Starting below every real value lets the result go negative when all points are strictly
    // inside; starting at zero would hide that margin.
    double worst = -HUGE_VAL;
    for (const ObbVector3& p : points) {
        // The center is a double, so the subtraction is too; coordinates near the float limit with
        // opposite signs would overflow in float.
        const double d[3] = {p.X - b.center[0], p.Y - b.center[1], p.Z - b.center[2]};
        for (int i = 0; i < 3; ++i) {
            const double s = d[0] * b.axis[i][0] + d[1] * b.axis[i][1] + d[2] * b.axis[i][2];
            // The absolute value covers both faces of an axis: with extent 2, a point at -2.5
            // along it overhangs by 0.5.
            worst = std::max(worst, std::fabs(s) - b.extent[i]);
        }
    }
    return worst;
}

double Dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TEST(FitTest, CornersOfATurnedBoxGiveThatBox) {
    const struct {
        double extent[3];
        uint32_t seed;
    } cases[] = {{{3, 2, 1}, 1},
                 {{5, 0.5, 0.2}, 2},
                 {{1, 1.5, 4}, 3},
                 {{100, 30, 7}, 4},
                 {{0.01, 0.02, 0.05}, 5}};
    for (const auto& c : cases) {
        Points corners;
        const double a = 0.3 + c.seed, b = 0.7 * c.seed;
        // Rows are orthonormal for any a and b: the first two start as a turn by a in the XY
        // plane, then the second and third are tilted by b about the first.
        const double axes[3][3] = {
            {std::cos(a), std::sin(a), 0.0},
            {-std::sin(a) * std::cos(b), std::cos(a) * std::cos(b), std::sin(b)},
            {std::sin(a) * std::sin(b), -std::cos(a) * std::sin(b), std::cos(b)}};
        for (int k = 0; k < 8; ++k) {
            double p[3] = {1.0, -2.0, 0.5};
            for (int i = 0; i < 3; ++i) {
                // Bit 2 of k picks the sign along axis 0, bit 1 along axis 1 and bit 0 along axis
                // 2, so k = 5 (binary 101) is the corner +, -, + and the eight values reach each
                // corner once.
                const double s = (k >> (2 - i)) & 1 ? c.extent[i] : -c.extent[i];
                for (int j = 0; j < 3; ++j)
                    p[j] += s * axes[i][j];
            }
            corners.push_back(
                {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
        }
        const double volume = 8.0 * c.extent[0] * c.extent[1] * c.extent[2];
        for (Fit fit : {&obb_optimal_enclosing, &obb_brute_enclosing}) {
            const Box box = RunFit(fit, corners);
            // Comparing a ratio keeps the tolerance relative, as the volumes run from 8e-5 for the
            // last case to 168000 for the one before it.
            EXPECT_NEAR(box.Volume() / volume, 1.0, 1e-5) << c.seed;
            // Every fitted axis is one of the box's axes (up to sign), with its extent.
            for (int i = 0; i < 3; ++i) {
                int match = -1;
                for (int j = 0; j < 3; ++j) {
                    // Both vectors have unit length, so this accepts an angle of up to about
                    // 0.0045 radians, in either direction along the axis.
                    if (std::fabs(Dot(box.axis[i], axes[j])) > 1.0 - 1e-5) match = j;
                }
                // Has to be an ASSERT, because match indexes c.extent on the next line and -1
                // would read out of bounds.
                ASSERT_GE(match, 0) << "seed " << c.seed << " axis " << i;
                EXPECT_NEAR(box.extent[i] / c.extent[match], 1.0, 1e-5);
            }
        }
    }
}

TEST(FitTest, PointsOnASphereFitNoWorseThanTheAxisBox) {
    for (uint32_t seed : {11u, 12u, 13u}) {
        const Points points = MakePoints(Shape::Sphere, 200, seed);
        const Box box = RunFit(&obb_optimal_enclosing, points);
        // The axis-aligned box also encloses the points, so a minimum-volume box can't be larger;
        // the small factor allows for rounding.
        EXPECT_LE(box.Volume(), AxisAlignedVolume(points) * (1.0 + 1e-6));
        EXPECT_GT(box.Volume(), 7.0);  // a box around the unit sphere
    }
}

// Listed by hand, so a shape added to the enum is covered by the test below only once it is added
// here too.
const Shape kAllShapes[] = {Shape::Cube, Shape::Ball,     Shape::Sphere, Shape::Ellipsoid,
                            Shape::Slab, Shape::Cylinder, Shape::Lathe};

TEST(FitTest, EveryPointIsInsideAndTheExactFitNeverLosesToBruteForce) {
    for (Shape shape : kAllShapes) {
        for (uint32_t seed : {21u, 22u}) {
            // For these two shapes n counts segments around rather than points, so it is kept
            // smaller.
            const int n = shape == Shape::Cylinder || shape == Shape::Lathe ? 12 : 60;
            // The second seed also moves the points away from the origin, which makes Scale, and
            // with it the allowed overhang, larger.
            const Points points = MakePoints(shape, n, seed, seed == 22u ? 50.0 : 0.0);
            const Box optimal = RunFit(&obb_optimal_enclosing, points);
            const Box brute = RunFit(&obb_brute_enclosing, points);
            const double tolerance = 1e-6 * Scale(points);
            EXPECT_LE(WorstOverhang(optimal, points), tolerance) << ShapeName(shape);
            EXPECT_LE(WorstOverhang(brute, points), tolerance) << ShapeName(shape);
            EXPECT_LE(optimal.Volume(), brute.Volume() * (1.0 + 1e-5))
                << ShapeName(shape) << " " << seed;
            EXPECT_LE(optimal.Volume(), AxisAlignedVolume(points) * (1.0 + 1e-5))
                << ShapeName(shape);
        }
    }
}

TEST(FitTest, AxesAreOrthonormalAndOrderedByExtent) {
    const Box box = RunFit(&obb_optimal_enclosing, MakePoints(Shape::Ellipsoid, 80, 31));
    for (int i = 0; i < 3; ++i) {
        // The nine dot products must form the identity matrix. This doesn't tell a right-handed
        // set of axes from a left-handed one.
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(Dot(box.axis[i], box.axis[j]), i == j ? 1.0 : 0.0, 1e-6);
    }
    // The degenerate tests rely on this order: they read extent[0] as the length of a segment and
    // extent[2] as the thickness of a flat set.
    EXPECT_GE(box.extent[0], box.extent[1]);
    EXPECT_GE(box.extent[1], box.extent[2]);
}

TEST(FitDegenerateTest, NoPointsOrNullArrayGiveTheZeroBox) {
    for (Fit fit : {&obb_optimal_enclosing, &obb_brute_enclosing}) {
        // Filled with ones so that the zeros checked below must have been written by the fit.
        // RunFit starts from zeros and would hide an output left untouched.
        ObbVector3 c{1, 1, 1}, e{1, 1, 1}, a[3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
        fit(nullptr, 5, &c, &e, a);
        const ObbVector3 p{1, 2, 3};
        ObbVector3 c2{1, 1, 1}, e2{1, 1, 1}, a2[3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
        fit(&p, 0, &c2, &e2, a2);
        for (const ObbVector3& v : {c, e, a[0], a[1], a[2], c2, e2, a2[0], a2[1], a2[2]}) {
            EXPECT_EQ(v.X, 0.0f);
            EXPECT_EQ(v.Y, 0.0f);
            EXPECT_EQ(v.Z, 0.0f);
        }
    }
}

TEST(FitDegenerateTest, OnePointTwoPointsThreePoints) {
    const Box one = RunFit(&obb_optimal_enclosing, {{1, 2, 3}});
    EXPECT_EQ(one.center[0], 1.0);
    EXPECT_EQ(one.center[2], 3.0);
    EXPECT_EQ(one.Volume(), 0.0);
    // A single point still gets a unit axis, unlike empty input, whose axes are all zero.
    EXPECT_NEAR(Dot(one.axis[0], one.axis[0]), 1.0, 1e-6);

    const Points two = {{0, 0, 0}, {3, 4, 0}};
    const Box segment = RunFit(&obb_optimal_enclosing, two);
    // The points are 5 apart (a 3-4-5 triangle), so the half-length is 2.5.
    EXPECT_NEAR(segment.extent[0], 2.5, 1e-6);
    EXPECT_NEAR(segment.extent[1], 0.0, 1e-6);
    EXPECT_NEAR(segment.extent[2], 0.0, 1e-6);
    EXPECT_LE(WorstOverhang(segment, two), 1e-6);

    const Points three = {{0, 0, 0}, {4, 0, 0}, {0, 3, 1}};
    const Box triangle = RunFit(&obb_optimal_enclosing, three);
    EXPECT_NEAR(triangle.extent[2], 0.0, 1e-6);  // flat
    EXPECT_LE(WorstOverhang(triangle, three), 1e-6);
    // The minimum-area rectangle of a triangle has a side along one of its edges and twice
    // its area.
    const double area = 0.5 * 4.0 * std::sqrt(10.0);
    // Extents are halves, so the full rectangle is 4 times their product. The base is 4 and the
    // height sqrt(3*3 + 1*1), giving about 12.65 for the rectangle.
    EXPECT_NEAR(4.0 * triangle.extent[0] * triangle.extent[1], 2.0 * area, 1e-4);
}

TEST(FitDegenerateTest, CoplanarAndCollinearPointsGiveFlatBoxes) {
    Points plane;
    for (int i = 0; i < 30; ++i)
        plane.push_back({float(i % 6) * 0.7f, float(i / 6) * 0.3f, 2.0f});
    const Box flat = RunFit(&obb_optimal_enclosing, plane);
    // Every point has Z of exactly 2, so the thickness must be exactly zero, not merely small.
    EXPECT_EQ(flat.extent[2], 0.0);
    EXPECT_NEAR(flat.Volume(), 0.0, 0.0);
    // The grid has 6 columns 0.7 apart and 5 rows 0.3 apart, so it spans 5 * 0.7 = 3.5 by 4 * 0.3
    // = 1.2.
    EXPECT_NEAR(4.0 * flat.extent[0] * flat.extent[1], 3.5 * 1.2, 1e-4);
    EXPECT_LE(WorstOverhang(flat, plane), 1e-6);

    // A turned plane: exact in the fit's eyes only up to float rounding of the input.
    Points turned;
    for (const ObbVector3& p : plane)
        turned.push_back({0.6f * p.X - 0.8f * p.Z, p.Y, 0.8f * p.X + 0.6f * p.Z});
    const Box turnedFit = RunFit(&obb_optimal_enclosing, turned);
    EXPECT_LE(turnedFit.extent[2], 1e-6 * Scale(turned));
    EXPECT_LE(WorstOverhang(turnedFit, turned), 1e-6 * Scale(turned));

    Points line;
    for (int i = 0; i < 20; ++i)
        line.push_back({1.0f + 0.5f * i, 2.0f - 0.25f * i, 0.75f * i});
    const Box thin = RunFit(&obb_optimal_enclosing, line);
    EXPECT_LE(thin.extent[1], 1e-5);
    EXPECT_LE(thin.extent[2], 1e-5);
    // Twenty points make 19 steps of (0.5, -0.25, 0.75), each about 0.935 long, for a total near
    // 17.77.
    EXPECT_NEAR(2.0 * thin.extent[0], 19.0 * std::sqrt(0.25 + 0.0625 + 0.5625), 1e-4);
    EXPECT_LE(WorstOverhang(thin, line), 1e-5);
}

TEST(FitDegenerateTest, RepeatedPointsFitLikeTheDistinctOnes) {
    const Points distinct = MakePoints(Shape::Cube, 8, 41);
    Points repeated;
    for (int r = 0; r < 25; ++r)
        repeated.insert(repeated.end(), distinct.begin(), distinct.end());
    const Box once = RunFit(&obb_optimal_enclosing, distinct);
    const Box many = RunFit(&obb_optimal_enclosing, repeated);
    // Copies add nothing to the convex hull, so 200 points must fit like the 8 distinct ones.
    EXPECT_NEAR(many.Volume() / once.Volume(), 1.0, 1e-6);
    const Points tetrahedron = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}};
    const Box tet = RunFit(&obb_optimal_enclosing, tetrahedron);
    EXPECT_LE(WorstOverhang(tet, tetrahedron), 1e-6);
    EXPECT_GT(tet.Volume(), 0.0);
}

TEST(FitDegenerateTest, HugeAndTinyCoordinatesScaleWithTheInput) {
    const Points unit = MakePoints(Shape::Ellipsoid, 50, 51);
    const Box reference = RunFit(&obb_optimal_enclosing, unit);
    for (double scale : {1e30, 1e-30}) {
        Points scaled;
        for (const ObbVector3& p : unit) {
            // The products are computed in double and narrowed once. The shift of 3 * scale along
            // X moves the box off the origin without changing its volume.
            scaled.push_back(
                {float(p.X * scale + 3.0 * scale), float(p.Y * scale), float(p.Z * scale)});
        }
        const Box box = RunFit(&obb_optimal_enclosing, scaled);
        // Volume grows with the cube of the scale: 1e90 or 1e-90 here, both outside float range
        // but fine in double.
        EXPECT_NEAR(box.Volume() / (reference.Volume() * scale * scale * scale), 1.0, 1e-4)
            << scale;
        EXPECT_LE(WorstOverhang(box, scaled), 1e-6 * Scale(scaled)) << scale;
    }
}

// A turned box around points near the float limit can be wider than any float; the stored box
// must still be finite and hold every point.
TEST(FitDegenerateTest, PointsNearTheFloatLimitGiveAFiniteBoxThatHoldsThem) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        const Points unit = MakePoints(Shape::Ellipsoid, 40, seed);
        for (double limit : {3e38, 3.3e38}) {
            // Brings the largest coordinate to the limit, just under the float maximum of about
            // 3.4e38.
            const double s = limit / Scale(unit);
            Points huge;
            for (const ObbVector3& p : unit)
                huge.push_back({float(p.X * s), float(p.Y * s), float(p.Z * s)});
            for (Fit fit : {&obb_optimal_enclosing, &obb_brute_enclosing}) {
                const Box box = RunFit(fit, huge);
                // Finiteness needs its own check: an infinite extent would pass the overhang test
                // below, as a finite distance minus infinity is negative infinity.
                for (int i = 0; i < 3; ++i) {
                    EXPECT_TRUE(std::isfinite(box.extent[i])) << seed << " " << limit;
                    EXPECT_TRUE(std::isfinite(box.center[i])) << seed << " " << limit;
                }
                EXPECT_LE(WorstOverhang(box, huge), 1e-6 * Scale(huge)) << seed << " " << limit;
            }
        }
    }
}

TEST(FitDegenerateTest, PointsThatAreNotFiniteAreIgnored) {
    Points points = MakePoints(Shape::Ball, 40, 61);
    const Box clean = RunFit(&obb_optimal_enclosing, points);
    points.push_back({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    points.push_back({0, std::numeric_limits<float>::infinity(), 0});
    const Box withJunk = RunFit(&obb_optimal_enclosing, points);
    // Exact equality is intended: the extra points must not shift the result even by rounding.
    EXPECT_EQ(withJunk.Volume(), clean.Volume());
}

}  // namespace
}  // namespace wb::obb::testing
