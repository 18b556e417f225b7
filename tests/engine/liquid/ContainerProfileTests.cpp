// How wide a container is at each height: a bottle narrows at its shoulder and neck, a
// straight cylinder keeps its width, a sphere is narrow at both ends, and a mesh without
// triangles has no width anywhere.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ContainerProfile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"

namespace wb {
namespace {

constexpr int kN = ContainerProfile::kSamples;
// The height of sample k as a fraction of the bounds' height.
float HeightOf(int k) {
    return (float(k) + 0.5f) / float(kN);
}

TEST(ContainerProfileTest, ABottleNarrowsAtItsShoulderAndNeck) {
    // Radius 1.3 up to 2.6, a shoulder to 0.7 at 3.2, a neck of 0.5 up to 4.0.
    auto bottle = MeshGenerators::Lathe(
        {{0, 0}, {1.3f, 0}, {1.3f, 2.6f}, {0.7f, 3.2f}, {0.5f, 3.7f}, {0.5f, 4.0f}, {0, 4.0f}}, 64);
    ContainerProfile p = ContainerProfile::Of(*bottle);
    for (int k = 0; k < kN; ++k) {
        float y = 4.0f * HeightOf(k);
        float expected = y <= 2.6f   ? 1.3f
                         : y <= 3.2f ? 1.3f + (0.7f - 1.3f) * (y - 2.6f) / 0.6f
                         : y <= 3.7f ? 0.7f + (0.5f - 0.7f) * (y - 3.2f) / 0.5f
                                     : 0.5f;
        // The lathe's 64 sides stand inside the circle by at most 1 - cos(pi / 64).
        EXPECT_NEAR(p.radius[k], expected / 1.3f, 0.01f) << "sample " << k << " at y " << y;
    }
}

TEST(ContainerProfileTest, ShapesWithoutANeck) {
    ContainerProfile cylinder =
        ContainerProfile::Of(*MeshGenerators::Lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 48));
    ContainerProfile sphere = ContainerProfile::Of(*MeshGenerators::Sphere(0.5f, 48));
    for (int k = 0; k < kN; ++k) {
        EXPECT_NEAR(cylinder.radius[k], 1.0f, 0.01f) << k;
        float y = 2 * HeightOf(k) - 1;  // -1..1 of the radius
        EXPECT_NEAR(sphere.radius[k], std::sqrt(1 - y * y), 0.03f) << k;
    }
    Mesh empty;
    ContainerProfile none = ContainerProfile::Of(empty);
    for (float r : none.radius)
        EXPECT_EQ(r, 0.0f);
}

}  // namespace
}  // namespace wb
