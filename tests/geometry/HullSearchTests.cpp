// The pieces under the exact fit: the fast hull search against an exhaustive one, the
// qhull-based hull graph, and the planar hulls and rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/native/BruteFit.h"
#include "geometry/native/ConvexHull.h"
#include "geometry/native/OptimalFit.h"
#include "geometry/native/PointSet.h"
#include "geometry/native/Polygon2D.h"
#include "tests/geometry/PointSets.h"
#include "tests/geometry/ReferenceFit.h"

namespace wb::obb::testing {
namespace {

// A failed Build marks the test as failed but doesn't stop it: ASSERT needs a void function, and
// this one returns the hull.
ConvexHull HullOf(const Points& points) {
    const PointSet set(points.data(), static_cast<int>(points.size()));
    ConvexHull hull;
    EXPECT_TRUE(hull.Build(set.Unit()));
    return hull;
}

TEST(HullSearchTest, FastSearchFindsTheExhaustiveMinimum) {
    const struct {
        Shape shape;
        int n;
    } kinds[] = {{Shape::Cube, 20},      {Shape::Ball, 20}, {Shape::Sphere, 14},
                 {Shape::Ellipsoid, 14}, {Shape::Slab, 20}, {Shape::Cylinder, 7},
                 {Shape::Lathe, 4}};
    for (const auto& kind : kinds) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const ConvexHull hull = HullOf(MakePoints(kind.shape, kind.n, seed));
            const double exhaustive = ReferenceMinimumVolume(hull);
            // In one piece, as small hulls are searched; cut into pieces on threads, as large
            // ones are; and with the shadow-width bound of large hulls' three-edge stage.
            const struct {
                int threads, pieces;
                size_t widthTableCandidates;
            } ways[] = {{1, 0, 512}, {3, 5, 512}, {1, 0, 0}};
            for (const auto& way : ways) {
                SearchOptions options;
                options.threads = way.threads, options.pieces = way.pieces;
                options.widthTableCandidates = way.widthTableCandidates;
                const Frame frame = OptimalHullFrame(hull, options);
                // Degenerate families (parallel edges) are solved to about 1e-9; below float
                // input.
                EXPECT_NEAR(FrameVolume(hull.Vertices(), frame) / exhaustive, 1.0, 1e-7)
                    << ShapeName(kind.shape) << " seed " << seed << " (" << hull.Vertices().size()
                    << " vertices), " << way.pieces << " pieces, table from "
                    << way.widthTableCandidates;
            }
        }
    }
}

TEST(HullSearchTest, HullGraphIsAClosedPolyhedron) {
    const ConvexHull hull = HullOf(MakePoints(Shape::Lathe, 8, 3));
    const long v = hull.Vertices().size(), e = hull.Edges().size(), f = hull.FaceNormals().size();
    EXPECT_EQ(v - e + f, 2);  // Euler
    for (int vertex = 0; vertex < v; ++vertex) {
        EXPECT_EQ(hull.Fan(vertex).size(), hull.Neighbors(vertex).size());
        EXPECT_GE(hull.Fan(vertex).size(), 3u);
        // Each fan slot knows where its edge sits in the fan across it.
        for (size_t i = 0; i < hull.Fan(vertex).size(); ++i) {
            const FanEntry& entry = hull.Fan(vertex)[i];
            const int twin = hull.TwinSlots(vertex)[i];
            ASSERT_GE(twin, 0);
            ASSERT_LT(static_cast<size_t>(twin), hull.Fan(entry.neighbor).size());
            EXPECT_EQ(hull.Fan(entry.neighbor)[twin].edge, entry.edge);
            EXPECT_EQ(hull.Fan(entry.neighbor)[twin].neighbor, vertex);
        }
    }
    for (const HullEdge& edge : hull.Edges())
        EXPECT_NE(edge.f0, edge.f1);
}

TEST(HullSearchTest, ExactlyCoplanarFacetsAreMerged) {
    // An axis-aligned prism: its corners are exact in floats, so its faces stay whole.
    std::vector<Vec3> prism;
    for (double z : {0.0, 2.0}) {
        for (auto [x, y] : {std::pair{0.0, 0.0}, {3.0, 0.0}, {3.0, 1.0}, {1.0, 2.0}, {0.0, 1.0}})
            prism.push_back({x, y, z});
    }
    prism.push_back({1.5, 0.5, 1.0});  // inside
    ConvexHull hull;
    ASSERT_TRUE(hull.Build(prism));
    // Left as triangles, ten corners would give 16 facets and 24 edges. Merging removes two
    // diagonals from each pentagon and one from each rectangle, 2 * 2 + 5 = 9, which leaves 15
    // edges.
    EXPECT_EQ(hull.Vertices().size(), 10u);
    EXPECT_EQ(hull.FaceNormals().size(), 7u);  // two pentagons, five rectangles
    EXPECT_EQ(hull.Edges().size(), 15u);
}

TEST(PolygonTest, MinimumRectangleOfATurnedRectangleAndATriangle) {
    const double c = std::cos(0.4), s = std::sin(0.4);
    std::vector<Vec2> rect;
    for (auto [x, y] : {std::pair{-2.0, -1.0}, {2.0, -1.0}, {2.0, 1.0}, {-2.0, 1.0}, {0.0, 0.5}}) {
        rect.push_back({c * x - s * y, s * x + c * y});
    }
    const Rectangle2D r = MinAreaRectangle(ConvexHull2D(rect));
    EXPECT_NEAR(r.area, 8.0, 1e-9);
    EXPECT_NEAR(r.minWidth, 2.0, 1e-9);
    EXPECT_NEAR(std::fabs(r.direction.x * c + r.direction.y * s) *
                    std::fabs(r.direction.x * -s + r.direction.y * c),
                0.0, 1e-9);
    const Rectangle2D t = MinAreaRectangle(ConvexHull2D({{0, 0}, {5, 0}, {1, 3}}));
    EXPECT_NEAR(t.area, 15.0, 1e-9);  // twice the triangle
    EXPECT_NEAR(t.minWidth, 15.0 / std::sqrt(4.0 * 4.0 + 3.0 * 3.0),
                1e-9);  // height on (5,0)-(1,3)
}

TEST(PolygonTest, HullOfAnOrderedRingMatchesTheSortingHull) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> jitter(0.0, 0.3);
    std::vector<Vec2> ring;
    for (int i = 0; i < 60; ++i) {
        const double a = 2.0 * M_PI * i / 60;
        // The neighbours of a dented point are 12 degrees apart on the unit circle, and their
        // chord passes at cos(6 degrees) = 0.9945. A dent deeper than 0.0055 therefore drops the
        // point from the hull.
        const double r = 1.0 - (i % 3 == 1 ? jitter(rng) : 0.0);  // some points dent inwards
        ring.push_back({r * std::cos(a), r * std::sin(a)});
        // Nine points are doubled, three of them dented (7, 28 and 49), so the ring has
        // zero-length edges on and off the hull.
        if (i % 7 == 0) ring.push_back(ring.back());  // repeats
    }
    const std::vector<Vec2> ordered = ConvexHullOfPolygon(ring), sorted = ConvexHull2D(ring);
    ASSERT_EQ(ordered.size(), sorted.size());
    EXPECT_NEAR(MinAreaRectangle(ordered).area, MinAreaRectangle(sorted).area, 1e-12);
}

}  // namespace
}  // namespace wb::obb::testing
