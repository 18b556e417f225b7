// Mathematical planes and the layer table.
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"

namespace wb {
namespace {

// One row of the table; `enter` is the signed distance expected back, on a miss too.
struct PlaneRayCase {
    const char* what;
    Ray ray;
    bool hits;
    float enter;
};

TEST(Plane, RaycastHitsOnlyInFrontOfTheOrigin) {
    const Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, normal normalised
    // The slanted ray drops 2 while moving 2 along x, so it enters at 2 * sqrt(2): distances count
    // along a direction of unit length. The ray pointing away has the plane 4 behind it and
    // reports -4 with its miss.
    const PlaneRayCase cases[] = {
        {"straight down", Ray({0, 5, 0}, {0, -1, 0}), true, 4},
        {"slanted", Ray({0, 3, 0}, {1, -1, 0}), true, 2 * std::sqrt(2.0f)},
        {"from below", Ray({0, -1, 0}, {0, 1, 0}), true, 2},
        {"pointing away", Ray({0, 5, 0}, {0, 1, 0}), false, -4},
        {"parallel", Ray({0, 5, 0}, {1, 0, 0}), false, 0},
        {"parallel in the plane", Ray({0, 1, 0}, {0, 0, 1}), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No row expects 123, so a Raycast that left `enter` unwritten would fail.
        float enter = 123;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
}

TEST(Plane, DistanceSideAndClosestPoint) {
    // The distance is -dot(normal, point) = -(-1 * 2) = 2. The normal points towards -z, so the
    // origin is 2 in front of the plane and z = 3 is 1 behind it.
    Plane p(Vector3(0, 0, -3), Vector3(0, 0, 2));
    EXPECT_FLOAT_EQ(p.normal.z, -1);
    EXPECT_FLOAT_EQ(p.distance, 2);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 5, 0}), 2);
    EXPECT_TRUE(p.GetSide({0, 0, 0}));
    EXPECT_FALSE(p.GetSide({0, 0, 3}));
    EXPECT_EQ(p.ClosestPointOnPlane({4, 5, 9}), Vector3(4, 5, 2));
}

TEST(Plane, AZeroNormalGivesThePlaneEveryRayMisses) {
    Plane p(Vector3(0, 0, 0), Vector3(1, 2, 3));
    EXPECT_EQ(p.normal, Vector3(0));
    EXPECT_FLOAT_EQ(p.distance, 0);
    float enter = 1;
    EXPECT_FALSE(p.Raycast(Ray({0, 0, 0}, {0, 0, 1}), enter));
    EXPECT_FLOAT_EQ(enter, 0);
}

TEST(LayerMask, BuiltInNamesMasksAndNamedLayers) {
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Gizmo"), -1);
    // An unnamed layer and a number past the last bit of the mask both give an empty name.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");

    EXPECT_TRUE(LayerMask::SetLayerName(8, "Gizmo"));
    // Built-in names cannot be replaced, and a negative number is no layer.
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine"));
    EXPECT_FALSE(LayerMask::SetLayerName(-1, "Mine"));
    EXPECT_EQ(LayerMask::NameToLayer("Gizmo"), 8);
    // The unknown name adds no bit: 256 | 16 = 272.
    EXPECT_EQ(LayerMask::GetMask({"Gizmo", "Water", "Nope"}), (1 << 8) | (1 << 4));

    EXPECT_EQ(Physics::DefaultRaycastLayers, ~(1 << 2));
    EXPECT_FALSE(LayerMask::Contains(Physics::DefaultRaycastLayers, 2));
    // Layer 31 is the sign bit of an int mask, where a test for "greater than 0" would go wrong.
    EXPECT_TRUE(LayerMask::Contains(Physics::DefaultRaycastLayers, 31));
    EXPECT_TRUE(LayerMask::Contains(Physics::AllLayers, 31));
    {
        EngineContext fresh;  // a new run names only the built-in layers
        EXPECT_EQ(LayerMask::NameToLayer("Gizmo"), -1);
        EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Gizmo"), 8) << "the test's own context is back";
}

}  // namespace
}  // namespace wb
