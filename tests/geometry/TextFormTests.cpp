// Text forms of the geometry value types and the float format they are built from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/FloatText.h"
#include "geometry/OrientedBoundingBox.h"

namespace MathGeoLib {
namespace {

// Size alone doesn't choose the form: 10000000 and 16777216 both have eight digits before the
// point, but only the first, with one significant digit, turns to an exponent. At the small end
// the change falls between 0.0001 and 0.00001.
TEST(FloatTextTest, ShortestGeneralForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {2.5f, "2.5"},
        {-3.0f, "-3"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {123.456f, "123.456"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {1234567.0f, "1234567"},
        {10000000.0f, "1E+07"},
        {16777216.0f, "16777216"},
        {123456789.0f, "1.2345679E+08"},
        {3.4028235e38f, "3.4028235E+38"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1e-45f, "1E-45"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

// NaN never equals itself, so it can only be checked by its text and not by reading it back.
TEST(FloatTextTest, SpecialValues) {
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(FormatFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(FloatTextTest, EveryTextReadsBackAsTheSameFloat) {
    // The uneven factor gives about 110 values with irregular digits over fifteen powers of ten.
    for (float v = 1e-6f; v < 1e9f; v *= 1.37f) {
        // The neighbouring float towards zero is tried as well, since a text with too few digits
        // could read back as the float next to it.
        for (float s : {v, -v, std::nextafter(v, 0.0f)}) {
            EXPECT_EQ(std::stof(FormatFloat(s)), s) << FormatFloat(s);
        }
    }
}

TEST(TextFormTest, Vector3) {
    EXPECT_EQ(Vector3(1.0f, 2.5f, -3.0f).ToString(), "X: 1, Y: 2.5, Z: -3");
    EXPECT_EQ(Vector3::Forward.ToString(), "X: 0, Y: 0, Z: 1");
}

TEST(TextFormTest, Line3) {
    EXPECT_EQ(Line3(Vector3::Zero, Vector3::Right).ToString(),
              "Point1: X: 0, Y: 0, Z: 0, Point2: X: 1, Y: 0, Z: 0");
}

TEST(TextFormTest, Plane) {
    EXPECT_EQ(Plane(Vector3::Up, 2.0f).ToString(), "Normal: X: 0, Y: 1, Z: 0, Distance: 2");
}

TEST(TextFormTest, BoxShowsCentreAndExtentOnly) {
    const OrientedBoundingBox box(Vector3::Zero, Vector3::One, Vector3::Right, Vector3::Up,
                                  Vector3::Forward);
    EXPECT_EQ(box.ToString(), "Center: X: 0, Y: 0, Z: 0, Extent: X: 1, Y: 1, Z: 1");
    // The axes are permuted here, yet the extent still prints as 2, 3, 4: the numbers follow the
    // box's own axes, not the world's.
    const OrientedBoundingBox turned(Vector3(0.5f, 0, 0), Vector3(2, 3, 4), Vector3::Up,
                                     Vector3::Forward, Vector3::Right);
    EXPECT_EQ(turned.ToString(), "Center: X: 0.5, Y: 0, Z: 0, Extent: X: 2, Y: 3, Z: 4");
}

TEST(TextFormTest, Matrix3X4JoinsTwelvePieces) {
    // The arguments go row by row, so the fourth of each row, 0.5, -2 and 0, lands in M03, M13 and
    // M23.
    const Matrix3X4 m(1, 0, 0, 0.5f, 0, 1, 0, -2, 0, 0, 1, 0);
    EXPECT_EQ(m.ToString(),
              "M00: 1, M01: 0, M02: 0, M03: 0.5, M10: 0, M11: 1, M12: 0, M13: -2, "
              "M20: 0, M21: 0, M22: 1, M23: 0");
}

// Covers the scalar on either side of the vector. All values are exact in binary, so plain
// equality is enough.
TEST(Vector3Test, ConstantsAndScalarMultiplication) {
    EXPECT_EQ(Vector3::One * 2.0f, Vector3(2, 2, 2));
    EXPECT_EQ(-0.5f * Vector3(2, -4, 6), Vector3(-1, 2, -3));
    EXPECT_EQ(Vector3::Right, Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Up, Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Forward, Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::Zero, Vector3());
    EXPECT_EQ(OrientedBoundingBox().ToString(),
              "Center: X: 0, Y: 0, Z: 0, Extent: X: 0, Y: 0, Z: 0");
}

}  // namespace
}  // namespace MathGeoLib
