// The native box queries through the C entry points: corner, edge and face numbering agree
// with each other, and each query means what its name says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/native/ObbExports.h"

namespace {

// Exercises the C box queries on a turned box, and on one axis-aligned box where the answers can
// be worked out by hand. Results arrive as float records and are widened to double, so the
// checking arithmetic adds almost no rounding of its own. The corner test ties each corner number
// to a sign along each axis, and the edge, face, enclose and matrix tests then use corners as
// their reference. Each test builds its own box because enclose, scale and translate change it in
// place through the pointer.
struct V {
    double x, y, z;
};
V Of(ObbVector3 v) {
    return {v.X, v.Y, v.Z};
}
double Dot(V a, V b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V Sub(V a, V b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double Dist(V a, V b) {
    return std::sqrt(Dot(Sub(a, b), Sub(a, b)));
}
ObbVector3 Rec(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// A turned box with three different extents.
ObbBox TurnedBox() {
    // Axis1 lies in the XY plane and the 0.6/0.8 pair tilts the other two out of it. The axes stay
    // orthonormal, for example 0.36 + 0.64 = 1 for the length of Axis2, which the dot-product
    // checks below depend on.
    const double c = std::cos(0.5), s = std::sin(0.5);
    ObbBox b;
    b.Center = Rec(1, -2, 3);
    b.Extent = Rec(2, 1, 0.5);
    b.Axis1 = Rec(c, s, 0);
    b.Axis2 = Rec(-s * 0.6, c * 0.6, 0.8);
    b.Axis3 = Rec(s * 0.8, -c * 0.8, 0.6);
    return b;
}

// Reads the box as it stands at the call, so corners needed from before a change must be saved
// first.
V Corner(ObbBox& b, int k) {
    ObbVector3 p{};
    obb_corner_point(&b, k, &p);
    return Of(p);
}

// Compares raw bytes, so a negative zero would not count as zero. The size must not exceed the 64
// bytes of the zero array.
bool IsZero(const void* data, size_t size) {
    static const unsigned char zeros[64] = {};
    return std::memcmp(data, zeros, size) == 0;
}

TEST(BoxQueriesTest, Counts) {
    EXPECT_EQ(obb_num_vertices(), 8);
    EXPECT_EQ(obb_num_edges(), 12);
    EXPECT_EQ(obb_num_faces(), 6);
}

TEST(BoxQueriesTest, CornersArePointInsideAtTheUnitCubesCorners) {
    ObbBox b = TurnedBox();
    for (int k = 0; k < 8; ++k) {
        ObbVector3 p{};
        // The bits of k choose the low or high end of each axis: k = 5 gives (1, 0, 1), the high
        // end of Axis1 and Axis3 and the low end of Axis2.
        obb_point_inside(&b, k & 4 ? 1.0f : 0.0f, k & 2 ? 1.0f : 0.0f, k & 1 ? 1.0f : 0.0f, &p);
        EXPECT_LT(Dist(Of(p), Corner(b, k)), 1e-6) << k;
        // Local coordinates of the corner are +-extent.
        const V local = Sub(Corner(b, k), Of(b.Center));
        // The axes have unit length, so the dot product is the signed distance from the centre
        // along that axis. Corner 5 gives 2, -1 and 0.5.
        EXPECT_NEAR(Dot(local, Of(b.Axis1)), k & 4 ? 2.0 : -2.0, 1e-5);
        EXPECT_NEAR(Dot(local, Of(b.Axis2)), k & 2 ? 1.0 : -1.0, 1e-5);
        EXPECT_NEAR(Dot(local, Of(b.Axis3)), k & 1 ? 0.5 : -0.5, 1e-5);
    }
}

TEST(BoxQueriesTest, EachEdgeJoinsTwoCornersOneStepApart) {
    ObbBox b = TurnedBox();
    int alongAxis[3] = {0, 0, 0};
    for (int k = 0; k < 12; ++k) {
        ObbLine3 edge{};
        obb_edge(&b, k, &edge);
        int from = -1, to = -1;
        // Turns the edge's end points back into corner numbers by position. The shortest edge is 1
        // long, so a tolerance of 1e-5 cannot match two corners.
        for (int c = 0; c < 8; ++c) {
            if (Dist(Of(edge.Point1), Corner(b, c)) < 1e-5) from = c;
            if (Dist(Of(edge.Point2), Corner(b, c)) < 1e-5) to = c;
        }
        // These stop the test, because a leftover -1 would make the XOR and the array index below
        // meaningless.
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        // The XOR keeps the bits in which the two corners differ. Corners 2 and 6 give 4, an edge
        // along Axis1; a face diagonal would leave two bits set and a zero-length edge none.
        const int bit = from ^ to;
        ASSERT_TRUE(bit == 1 || bit == 2 || bit == 4) << k;
        ++alongAxis[bit == 4 ? 0 : bit == 2 ? 1 : 2];
        // Comparing at 0 and 1 as well as between them fixes the direction: u runs from Point1 to
        // Point2.
        for (float u : {0.0f, 0.25f, 1.0f}) {
            ObbVector3 p{};
            obb_point_on_edge(&b, k, u, &p);
            const V expected{edge.Point1.X + u * (edge.Point2.X - edge.Point1.X),
                             edge.Point1.Y + u * (edge.Point2.Y - edge.Point1.Y),
                             edge.Point1.Z + u * (edge.Point2.Z - edge.Point1.Z)};
            EXPECT_LT(Dist(Of(p), expected), 1e-5);
        }
    }
    EXPECT_EQ(alongAxis[0], 4);
    EXPECT_EQ(alongAxis[1], 4);
    EXPECT_EQ(alongAxis[2], 4);
}

TEST(BoxQueriesTest, FacePlanesHoldTheirCornersAndFaceOutwards) {
    ObbBox b = TurnedBox();
    for (int f = 0; f < 6; ++f) {
        ObbPlane plane{};
        obb_face_plane(&b, f, &plane);
        const V n = Of(plane.Normal);
        EXPECT_NEAR(Dot(n, n), 1.0, 1e-6);
        // Points p on the plane satisfy n . p = Distance, so a smaller value at the centre means
        // the normal points away from the box.
        EXPECT_LT(Dot(n, Of(b.Center)), plane.Distance);  // the centre is inside
        int onPlane = 0;
        for (int c = 0; c < 8; ++c) {
            // The signed height of the corner above the plane. None may be positive, and exactly
            // four must be near zero, which rules out a plane that touches the box only at an edge
            // or a corner.
            const double offset = Dot(n, Corner(b, c)) - plane.Distance;
            EXPECT_LE(offset, 1e-5);
            if (std::fabs(offset) < 1e-5) ++onPlane;
        }
        EXPECT_EQ(onPlane, 4) << f;
        for (float u : {0.0f, 0.5f, 1.0f}) {
            for (float v : {0.0f, 1.0f}) {
                ObbVector3 p{};
                obb_face_point(&b, f, u, v, &p);
                EXPECT_NEAR(Dot(n, Of(p)), plane.Distance, 1e-5);
                // Points on the surface count as inside, even though rounding may put them
                // slightly beyond it.
                EXPECT_NE(obb_contains(&b, p), 0);
            }
        }
    }
}

TEST(BoxQueriesTest, ContainsAndDistance) {
    ObbBox b;
    b.Center = Rec(0, 0, 0);
    b.Extent = Rec(1, 2, 3);
    b.Axis1 = Rec(1, 0, 0), b.Axis2 = Rec(0, 1, 0), b.Axis3 = Rec(0, 0, 1);
    // The surface belongs to the box, so its corner (1, 2, 3) is inside at distance 0. Outside,
    // the excesses along the axes combine: (4, 6, 3) is beyond by 3, 4 and 0, which gives a
    // distance of 5.
    const struct {
        ObbVector3 point;
        bool inside;
        float distance;
    } cases[] = {
        {Rec(0, 0, 0), true, 0.0f},      {Rec(1, 2, 3), true, 0.0f},
        {Rec(1.01, 0, 0), false, 0.01f}, {Rec(0, -5, 0), false, 3.0f},
        {Rec(4, 6, 3), false, 5.0f},     {Rec(-0.5, 1.9, -2.9), true, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(obb_contains(&b, c.point) != 0, c.inside);
        EXPECT_NEAR(obb_distance(&b, c.point), c.distance, 1e-5);
    }
}

TEST(BoxQueriesTest, EncloseGrowsJustEnough) {
    ObbBox b = TurnedBox();
    const V far = Corner(b, 7);
    // Measured from corner 7 this shift is about -0.08, -0.94 and 2.09 along the three axes, so
    // the point is outside along Axis3 only.
    const ObbVector3 point = Rec(far.x + 1, far.y - 2, far.z + 0.5);
    V oldCorners[8];
    for (int k = 0; k < 8; ++k)
        oldCorners[k] = Corner(b, k);
    obb_enclose(&b, point);
    EXPECT_NE(obb_contains(&b, point), 0);
    for (const V& c : oldCorners)
        EXPECT_NE(obb_contains(&b, Rec(c.x, c.y, c.z)), 0);
    EXPECT_NEAR(obb_distance(&b, point), 0.0f, 1e-6);
    // The point lies on the grown box's surface: some face plane passes through it.
    double nearest = 1e9;
    // Takes the smallest gap between the point and a face plane. Growing too far would still pass
    // the containment checks but would leave a gap here.
    for (int f = 0; f < 6; ++f) {
        ObbPlane plane{};
        obb_face_plane(&b, f, &plane);
        nearest = std::fmin(nearest, std::fabs(Dot(Of(plane.Normal), Of(point)) - plane.Distance));
    }
    EXPECT_LT(nearest, 1e-5);
}

// Points that are not finite: never inside, no distance, and a box that cannot grow to hold
// them stays as it was; a NaN face coordinate clamps like any other.
TEST(BoxQueriesTest, PointsThatAreNotFinite) {
    const float nan = std::nanf(""), inf = INFINITY;
    const ObbVector3 points[] = {{nan, 0, 0}, {0, nan, 0}, {0, 0, nan}, {inf, 0, 0}, {0, -inf, 0}};
    for (const ObbVector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.X << " " << p.Y << " " << p.Z);
        ObbBox b = TurnedBox();
        const ObbBox before = b;
        EXPECT_EQ(obb_contains(&b, p), 0);
        const float d = obb_distance(&b, p);
        // NaN in the point gives a NaN distance; a point with an infinite coordinate and no NaN
        // gives an infinite one.
        EXPECT_TRUE(std::isnan(p.X) || std::isnan(p.Y) || std::isnan(p.Z) ? std::isnan(d)
                                                                          : std::isinf(d))
            << d;
        obb_enclose(&b, p);
        // A byte comparison also notices changes that float equality would miss, such as a flipped
        // sign on a zero.
        EXPECT_EQ(std::memcmp(&b, &before, sizeof(b)), 0) << "the box is unchanged";
    }
    ObbBox b = TurnedBox();
    ObbVector3 atNan{}, atZero{};
    obb_face_point(&b, 3, nan, nan, &atNan);
    obb_face_point(&b, 3, 0, 0, &atZero);
    // The NaN coordinates must give the same bytes as 0, so NaN clamps to the low end rather than
    // spreading into the result.
    EXPECT_EQ(std::memcmp(&atNan, &atZero, sizeof(atNan)), 0);
    ObbVector3 onEdge{}, edgeStart{};
    obb_point_on_edge(&b, 5, nan, &onEdge);
    obb_point_on_edge(&b, 5, 0, &edgeStart);
    EXPECT_EQ(std::memcmp(&onEdge, &edgeStart, sizeof(onEdge)), 0);
}

TEST(BoxQueriesTest, ScaleAboutAPointAlongTheBoxAxes) {
    ObbBox b = TurnedBox();
    const V center = Of(b.Center);
    // Scaling about the box's own centre multiplies the extents by (2, 1, 0.5) along the box axes
    // and leaves the centre in place.
    obb_scale(&b, b.Center, Rec(2, 1, 0.5));
    EXPECT_FLOAT_EQ(b.Extent.X, 4.0f);
    EXPECT_FLOAT_EQ(b.Extent.Y, 1.0f);
    EXPECT_FLOAT_EQ(b.Extent.Z, 0.25f);
    EXPECT_LT(Dist(Of(b.Center), center), 1e-6);
    ObbBox moved = TurnedBox();
    // Scaling about the origin moves the centre too, from (1, -2, 3) to (2, -4, 6). The factor is
    // the same on all axes, so the box's turn does not affect this result.
    obb_scale(&moved, Rec(0, 0, 0), Rec(2, 2, 2));
    EXPECT_LT(Dist(Of(moved.Center), {2, -4, 6}), 1e-5);
    obb_translate(&moved, Rec(-2, 4, -6));
    EXPECT_LT(Dist(Of(moved.Center), {0, 0, 0}), 1e-5);
}

TEST(BoxQueriesTest, LocalAndWorldMatricesAreInverses) {
    ObbBox b = TurnedBox();
    ObbMatrix3X4 toWorld{}, toLocal{};
    obb_local_to_world(&b, &toWorld);
    obb_world_to_local(&b, &toLocal);
    // The fourth column holds the translation, added after the three-by-three part has been
    // applied.
    auto apply = [](const ObbMatrix3X4& m, V p) {
        return V{m.M00 * p.x + m.M01 * p.y + m.M02 * p.z + m.M03,
                 m.M10 * p.x + m.M11 * p.y + m.M12 * p.z + m.M13,
                 m.M20 * p.x + m.M21 * p.y + m.M22 * p.z + m.M23};
    };
    EXPECT_LT(Dist(apply(toWorld, {0, 0, 0}), Of(b.Center)), 1e-6);
    // Local coordinates are lengths from the centre, not fractions from 0 to 1, so the extents
    // themselves map to corner 7.
    EXPECT_LT(Dist(apply(toWorld, {2, 1, 0.5}), Corner(b, 7)), 1e-5);
    EXPECT_LT(Dist(apply(toLocal, Corner(b, 0)), {-2, -1, -0.5}), 1e-5);
    // This point is outside the box, which shows that the mapping is not limited to the box's
    // interior.
    const V p{0.3, -4, 7};
    EXPECT_LT(Dist(apply(toWorld, apply(toLocal, p)), p), 1e-5);
}

TEST(BoxQueriesTest, OutOfRangeIndicesAndNullBoxGiveZeroRecords) {
    ObbBox b = TurnedBox();
    // The record starts as nines, so zeros afterwards prove that the call cleared it rather than
    // returning early.
    for (int k : {-1, 8, 1 << 30}) {
        ObbVector3 p = Rec(9, 9, 9);
        obb_corner_point(&b, k, &p);
        EXPECT_TRUE(IsZero(&p, sizeof p)) << k;
    }
    // 12 is the first index past the last edge; for faces below it is 6.
    for (int k : {-1, 12}) {
        ObbLine3 line{};
        line.Point1 = Rec(9, 9, 9);
        obb_edge(&b, k, &line);
        EXPECT_TRUE(IsZero(&line, sizeof line));
        ObbVector3 p = Rec(9, 9, 9);
        obb_point_on_edge(&b, k, 0.5f, &p);
        EXPECT_TRUE(IsZero(&p, sizeof p));
    }
    for (int k : {-1, 6}) {
        ObbPlane plane{};
        plane.Distance = 9;
        obb_face_plane(&b, k, &plane);
        EXPECT_TRUE(IsZero(&plane, sizeof plane));
        ObbVector3 p = Rec(9, 9, 9);
        obb_face_point(&b, k, 0.5f, 0.5f, &p);
        EXPECT_TRUE(IsZero(&p, sizeof p));
    }
    ObbMatrix3X4 m{};
    m.M00 = 9;
    obb_world_to_local(nullptr, &m);
    EXPECT_TRUE(IsZero(&m, sizeof m));
    // For a null box the point is not inside, yet the distance is 0, so a distance of 0 alone does
    // not mean containment.
    EXPECT_EQ(obb_contains(nullptr, Rec(0, 0, 0)), 0);
    EXPECT_EQ(obb_distance(nullptr, Rec(0, 0, 0)), 0.0f);
    obb_translate(nullptr, Rec(1, 1, 1));
    obb_corner_point(&b, 0, nullptr);  // a null out record is skipped
    // The rejected indices and the null out record must also leave the box itself untouched.
    const ObbBox unchanged = TurnedBox();
    EXPECT_EQ(std::memcmp(&b, &unchanged, sizeof b), 0);
}

}  // namespace
