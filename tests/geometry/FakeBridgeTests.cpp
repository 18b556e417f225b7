// The bridge against a fake native library: the result byte of Contains, the copy-back after
// every call, zero-filled out records, what a fit passes, and a missing entry point.
#include <gtest/gtest.h>

#include "geometry/OrientedBoundingBox.h"
#include "tests/geometry/BridgeFixture.h"

namespace MathGeoLib {
namespace {

// Runs the bridge against a fake library whose odd answers reveal what the bridge passed in and
// what it copied back. The expected numbers mirror the constants in the fake, so both must change
// together. The inherited TearDown points the bridge back at the real library after each test.
class FakeBridgeTest : public testing::BridgeTest {
protected:
    void SetUp() override { NativeLibrary::SetPath(testing::BinFile("FakeObbExports.so")); }
};

TEST_F(FakeBridgeTest, ContainsIsTrueForAnyNonzeroByte) {
    // The fake returns Center.X cast to a byte, so the box carries the wanted result. 2 and 128
    // would fail if the bridge compared with 1 or looked at the lowest bit only.
    const struct {
        float byte;
        bool inside;
    } cases[] = {{0, false}, {1, true}, {2, true}, {128, true}, {255, true}};
    for (const auto& c : cases) {
        OrientedBoundingBox box;
        box.Center = Vector3(c.byte, 0, 0);
        EXPECT_EQ(box.Contains(Vector3::Zero), c.inside) << c.byte;
    }
}

TEST_F(FakeBridgeTest, WhatTheLibraryWritesIntoTheBoxIsCopiedBack) {
    OrientedBoundingBox box(Vector3::One, Vector3::One, Vector3::Right, Vector3::Up,
                            Vector3::Forward);
    // The fake's distance query also overwrites the centre. The bridge copies the box back after
    // queries too, while the untouched extent keeps its value.
    EXPECT_EQ(box.Distance(Vector3::Zero), 42.0f);
    EXPECT_EQ(box.Center, Vector3(7, 8, 9));
    EXPECT_EQ(box.Extent, Vector3::One);
}

TEST_F(FakeBridgeTest, OutRecordsArriveZeroFilled) {
    OrientedBoundingBox box(Vector3::One, Vector3::One, Vector3::Right, Vector3::Up,
                            Vector3::Forward);
    // The fake answers with the index, then 1 if the record arrived as all zero bytes, then 0.
    EXPECT_EQ(box.CornerPoint(5), Vector3(5, 1, 0));
}

TEST_F(FakeBridgeTest, FitPassesTheArrayAndZeroedOutsAndBuildsTheBox) {
    const std::vector<Vector3> points = {Vector3(-4, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2)};
    const OrientedBoundingBox box = OrientedBoundingBox::OptimalEnclosing(points);
    // The centre encodes the arguments: 3 points, -4 as the X of the first, and 1 because all the
    // out records were zeroed.
    EXPECT_EQ(box.Center, Vector3(3, -4, 1));
    EXPECT_EQ(box.Extent, Vector3(1, 2, 3));
    // The fake returns the axes in rotated order, so a bridge that mixed up their positions would
    // be noticed.
    EXPECT_EQ(box.Axis1, Vector3::Up);
    EXPECT_EQ(box.Axis2, Vector3::Forward);
    EXPECT_EQ(box.Axis3, Vector3::Right);
}

TEST_F(FakeBridgeTest, MissingEntryPointErrorNamesItAndOthersKeepWorking) {
    OrientedBoundingBox box;
    EXPECT_EQ(OrientedBoundingBox::NumFaces(), 6);
    try {
        box.FacePlane(0);
        FAIL() << "expected an error";
    } catch (const NativeLibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("obb_face_plane"), std::string::npos) << e.what();
    }
    // The fake has no edge function either. Entry points it does have must still work after these
    // errors, and a centre X of 3 gives a nonzero byte.
    EXPECT_THROW(box.Edge(0), NativeLibraryError);
    EXPECT_EQ(OrientedBoundingBox::NumFaces(), 6);
    box.Center = Vector3(3, 0, 0);
    EXPECT_TRUE(box.Contains(Vector3::Zero));
}

}  // namespace
}  // namespace MathGeoLib
