// The icon drawing: a bottle's outline is wide at its body, narrow at its neck and empty
// beside it; a ring leaves its middle clear; shapes drawn later cover earlier ones.
#include <gtest/gtest.h>

#include "engine/resources/Texture2D.h"
#include "tools/icons/IconArt.h"

namespace wb::icons {
namespace {

constexpr int kSize = 64;

// The alpha of the pixel under icon point (x, y), -1..1 units.
float AlphaAt(const Texture2D& t, float x, float y) {
    int px = int((x + 1) / 2 * kSize), py = int((y + 1) / 2 * kSize);
    return t.GetPixel(px, py).a;
}

TEST(IconArtTest, ABottleOutlineFollowsItsProfile) {
    // Radius 1 up to height 2, a neck of 0.4 from 2.5 to 3; one unit is 0.5 of the icon.
    const std::vector<Vector2> profile = {{0, 0},    {1, 0},    {1, 2},   {0.4f, 2.5f},
                                          {0.4f, 3}, {0.3f, 3}, {0, 0.1f}};
    auto icon = Draw(kSize, {BottleSilhouette(profile, 0.5f, -0.75f)});
    struct Probe {
        float x, y, alpha;
    };
    const Probe probes[] = {
        {0.4f, -0.5f, 1},  // inside the body, near its side (0.5 wide)
        {0.6f, -0.5f, 0},  // beside the body
        {0.15f, 0.6f, 1},  // inside the neck (0.2 wide)
        {0.3f, 0.6f, 0},   // beside the neck
        {0, 0.85f, 0},     // above the rim
        {0, -0.85f, 0},    // below the floor
    };
    for (const Probe& p : probes)
        EXPECT_NEAR(AlphaAt(*icon, p.x, p.y), p.alpha, 0.01f) << p.x << ", " << p.y;
}

TEST(IconArtTest, ARingIsClearInTheMiddleAndLaterShapesCoverEarlierOnes) {
    auto ring = Draw(kSize, {Ring({0, 0}, 0.4f, 0.8f)});
    EXPECT_EQ(AlphaAt(*ring, 0, 0), 0.0f);
    EXPECT_NEAR(AlphaAt(*ring, 0.6f, 0), 1.0f, 0.01f);
    EXPECT_EQ(AlphaAt(*ring, 0.95f, 0), 0.0f);

    auto both = Draw(kSize, {Box({-1, -1}, {1, 1}, 0.2f), Box({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.9f)});
    EXPECT_NEAR(both->GetPixel(kSize / 2, kSize / 2).r, 0.9f, 0.01f);
    EXPECT_NEAR(both->GetPixel(2, 2).r, 0.2f, 0.01f);
}

}  // namespace
}  // namespace wb::icons
