// The bridge against the real native library: copy-back of box changes, queries that leave
// the box alone, fits through the bridge, and the errors for a missing library or array.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "geometry/OrientedBoundingBox.h"
#include "tests/geometry/BridgeFixture.h"

namespace MathGeoLib {
namespace {

using testing::BridgeTest;

// Calls the box class through the real library and compares the results with values worked out by
// hand from simple boxes. The library path is shared by the whole process: the fixture sets it
// before and after each test, so the tests that redirect it do not affect later ones. Changing
// methods are checked by reading the fields of the same object afterwards, and queries by
// comparing the box with a saved copy.
OrientedBoundingBox SampleBox() {
    return {Vector3(1, 2, 3), Vector3(0.5f, 1, 2), Vector3::Right, Vector3::Up, Vector3::Forward};
}

void ExpectSameBox(const OrientedBoundingBox& a, const OrientedBoundingBox& b) {
    EXPECT_EQ(a.Center, b.Center);
    EXPECT_EQ(a.Extent, b.Extent);
    EXPECT_EQ(a.Axis1, b.Axis1);
    EXPECT_EQ(a.Axis2, b.Axis2);
    EXPECT_EQ(a.Axis3, b.Axis3);
}

TEST_F(BridgeTest, TranslateIsCopiedBackIntoTheObject) {
    OrientedBoundingBox box(Vector3::Zero, Vector3::One, Vector3::Right, Vector3::Up,
                            Vector3::Forward);
    box.Translate(Vector3(1, 0, 0));
    EXPECT_EQ(box.Center, Vector3(1, 0, 0));
    // The box spans 0 to 2 on X after the move. Reaching 4 makes it 0 to 4, hence centre 2 and
    // extent 2. This step works only if the translation reached the object first.
    box.Enclose(Vector3(4, 0, 0));
    EXPECT_EQ(box.Center, Vector3(2, 0, 0));
    EXPECT_EQ(box.Extent, Vector3(2, 1, 1));
    box.Scale(box.Center, Vector3(0.5f, 2, 1));
    EXPECT_EQ(box.Extent, Vector3(1, 2, 1));
}

TEST_F(BridgeTest, QueriesLeaveTheBoxAsItWas) {
    // With these half sizes the box spans 0.5 to 1.5 on X, 1 to 3 on Y and 1 to 5 on Z. The point
    // at Z = 8 is therefore 3 away, and X = 1.6 is just outside.
    const OrientedBoundingBox before = SampleBox();
    OrientedBoundingBox box = before;
    EXPECT_FLOAT_EQ(box.Distance(Vector3(1, 2, 8)), 3.0f);
    ExpectSameBox(box, before);
    EXPECT_TRUE(box.Contains(Vector3(1.4f, 2.9f, 4.9f)));
    EXPECT_FALSE(box.Contains(Vector3(1.6f, 2, 3)));
    EXPECT_EQ(box.CornerPoint(7), Vector3(1.5f, 3, 5));
    EXPECT_EQ(box.PointInside(0.5f, 0.5f, 0.5f), box.Center);
    // Edge 0 joins corners 0 and 1, which differ only along Axis3, so only Z changes, from 1 to 5.
    EXPECT_EQ(box.Edge(0), Line3(Vector3(0.5f, 1, 1), Vector3(0.5f, 1, 5)));
    EXPECT_EQ(box.FacePlane(5), Plane(Vector3::Forward, 5));
    // The matrix values are listed row by row, with the translation last in each row. The inverse
    // negates it because the axes are not turned.
    EXPECT_EQ(box.LocalToWorld(), Matrix3X4(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3));
    EXPECT_EQ(box.WorldToLocal(), Matrix3X4(1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3));
    ExpectSameBox(box, before);
}

TEST_F(BridgeTest, CountsOfTheBox) {
    EXPECT_EQ(OrientedBoundingBox::NumFaces(), 6);
    EXPECT_EQ(OrientedBoundingBox::NumEdges(), 12);
    EXPECT_EQ(OrientedBoundingBox::NumVertices(), 8);
}

TEST_F(BridgeTest, FitOfABoxsCornersIsThatBox) {
    OrientedBoundingBox source(Vector3(3, -1, 2), Vector3(2, 1, 0.5f), Vector3(0.6f, 0.8f, 0),
                               Vector3(-0.8f, 0.6f, 0), Vector3::Forward);
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(source.CornerPoint(i));
    using FitFn = OrientedBoundingBox (*)(const std::vector<Vector3>&);
    // The casts choose the overload that takes a vector; the class also has one that takes a
    // pointer and a count.
    for (FitFn fit : {static_cast<FitFn>(&OrientedBoundingBox::OptimalEnclosing),
                      static_cast<FitFn>(&OrientedBoundingBox::BruteEnclosing)}) {
        OrientedBoundingBox box = fit(corners);
        // Extents are half sizes, so this product is an eighth of the real volume: 2 * 1 * 0.5 =
        // 1.
        const float volume = box.Extent.X() * box.Extent.Y() * box.Extent.Z();
        EXPECT_NEAR(volume, 1.0f, 1e-4f);
        EXPECT_NEAR(box.Center.X(), 3.0f, 1e-4f);
        for (const Vector3& c : corners)
            EXPECT_TRUE(box.Contains(c));
    }
}

// An empty list is not an error here, unlike a null array with a count of 0, which throws.
TEST_F(BridgeTest, EmptyPointListGivesTheZeroBox) {
    const OrientedBoundingBox box = OrientedBoundingBox::OptimalEnclosing(std::vector<Vector3>{});
    ExpectSameBox(box, OrientedBoundingBox());
}

TEST_F(BridgeTest, NullPointsArrayFailsBeforeAnyNativeCall) {
    NativeLibrary::SetPath("/nonexistent/no-library.so");  // a native call would fail differently
    // The exception type is the evidence: the argument check must come before the library is
    // opened, or the bad path would raise NativeLibraryError.
    EXPECT_THROW(OrientedBoundingBox::OptimalEnclosing(nullptr, 3), std::invalid_argument);
    EXPECT_THROW(OrientedBoundingBox::BruteEnclosing(nullptr, 0), std::invalid_argument);
}

TEST_F(BridgeTest, MissingLibraryErrorNamesItsPath) {
    NativeLibrary::SetPath("/nonexistent/no-library.so");
    try {
        OrientedBoundingBox::NumFaces();
        FAIL() << "expected an error";
    } catch (const NativeLibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/no-library.so"), std::string::npos)
            << e.what();
    }
    // A failed load is not remembered: once the path is right, the same call succeeds in the same
    // process.
    NativeLibrary::SetPath(testing::RealLibrary());
    EXPECT_EQ(OrientedBoundingBox::NumFaces(), 6);
}

TEST_F(BridgeTest, EnvironmentVariableThenExecutableFolder) {
    NativeLibrary::SetPath("");
    setenv("WB_MATHGEOLIB_PATH", "/nonexistent/from-environment.so", 1);
    try {
        OrientedBoundingBox::NumEdges();
        // Records the failure without leaving the test, so the variable is still unset below. FAIL
        // would return here and leave it set for later tests.
        ADD_FAILURE() << "expected an error";
    } catch (const NativeLibraryError& e) {
        // The variable is the only source of this file name, so finding it in the message shows
        // that the variable was read.
        EXPECT_NE(std::string(e.what()).find("from-environment.so"), std::string::npos) << e.what();
    }
    unsetenv("WB_MATHGEOLIB_PATH");
    NativeLibrary::SetPath("");  // the test binary sits in bin/ beside the library
    EXPECT_EQ(OrientedBoundingBox::NumEdges(), 12);
}

}  // namespace
}  // namespace MathGeoLib
