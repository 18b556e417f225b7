// The Euler convention (z, then x, then y) and rotation helpers.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace wb {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(Euler, TurnsVectorsAsTheConventionSays) {
    const float s = std::sin(glm::radians(15.0f)), c = std::cos(glm::radians(15.0f));
    const EulerCase cases[] = {
        {{0, 90, 0}, Vec3::forward, {1, 0, 0}},
        {{90, 0, 0}, Vec3::forward, {0, -1, 0}},
        {{0, 0, 90}, Vec3::right, {0, 1, 0}},
        // x first (pitch down by 15), then y turns the result to the right.
        {{15, 90, 0}, Vec3::forward, {c, -s, 0}},
        // z is applied before x: z=90 turns right into up, x=90 then turns up into forward.
        {{90, 0, 90}, Vec3::right, {0, 0, 1}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.euler.x << "," << k.euler.y << "," << k.euler.z);
        ExpectNear(Euler(k.euler) * k.input, k.expected);
    }
}

TEST(Euler, ToEulerGivesBackTheSameRotation) {
    const Vector3 angles[] = {{0, 0, 0},     {15, 90, 0},  {165.39f, 180, -1.5f},
                              {-30, 45, 60}, {89, 10, 20}, {0, 270, 0}};
    for (const auto& e : angles) {
        Quaternion q = Euler(e);
        EXPECT_LT(Angle(q, Euler(ToEuler(q))), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(LookRotation, PointsForwardAtTheDirection) {
    Quaternion q = LookRotation({1, 0, 1});
    ExpectNear(q * Vec3::forward, glm::normalize(Vector3(1, 0, 1)));
    ExpectNear(q * Vec3::up, Vec3::up);
    // Straight up still gives a valid rotation.
    ExpectNear(LookRotation(Vec3::up) * Vec3::forward, Vec3::up);
}

TEST(Color, PaletteBytesDivideBy255) {
    Color c = Color::FromBytes(255, 0, 51, 255);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
}

}  // namespace
}  // namespace wb
