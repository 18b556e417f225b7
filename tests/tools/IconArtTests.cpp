// The icon drawing: a bottle's outline is wide at its body, narrow at its neck and empty
// beside it; a ring leaves its middle clear; shapes drawn later cover earlier ones; the flat
// symbol shapes cover where they should; and the shipped gauge symbols are told apart by
// their outlines alone.
#include <gtest/gtest.h>

#include <string>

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

TEST(IconArtTest, FlatShapesCoverWhereTheyShould) {
    struct Probe {
        const char* what;
        Shape shape;
        Vector2 at;
        bool covered;
    };
    const Probe probes[] = {
        {"star centre", Star({0, 0}, 5, 0.9f, 0.4f, 1), {0, 0}, true},
        {"star top point", Star({0, 0}, 5, 0.9f, 0.4f, 1), {0, 0.85f}, true},
        {"between star points", Star({0, 0}, 5, 0.9f, 0.4f, 1), {0.3f, 0.6f}, false},
        {"triangle inside", Polygon({{0, 1}, {-1, -1}, {1, -1}}, 1), {0, -0.5f}, true},
        {"triangle corner cut", Polygon({{0, 1}, {-1, -1}, {1, -1}}, 1), {-0.8f, 0.6f}, false},
        {"arc on its band", Arc({0, 0}, 0.5f, 0.7f, -0.5f, 0.5f, 1), {0.6f, 0}, true},
        {"arc outside its angles", Arc({0, 0}, 0.5f, 0.7f, -0.5f, 0.5f, 1), {0, 0.6f}, false},
        {"bar along its length", Bar({-1, 0}, {1, 0}, 0.2f, 1), {0.9f, 0.05f}, true},
        {"bar beside it", Bar({-1, 0}, {1, 0}, 0.2f, 1), {0, 0.15f}, false},
        {"union's second part",
         Union({Disc({-0.5f, 0}, 0.2f, 1), Disc({0.5f, 0}, 0.2f, 1)}),
         {0.5f, 0},
         true},
        {"moon's bite", Without(Disc({0, 0}, 0.8f, 1), Disc({0.4f, 0}, 0.6f, 1)), {0.3f, 0}, false},
        {"moon's crescent",
         Without(Disc({0, 0}, 0.8f, 1), Disc({0.4f, 0}, 0.6f, 1)),
         {-0.6f, 0},
         true},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.shape(p.at) >= 0, p.covered) << p.what;
}

// The share of the two symbols' combined area that only one of them covers.
float Difference(const Texture2D& a, const Texture2D& b) {
    int either = 0, one = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = a.GetPixel(x, y).a > 0.5f, inB = b.GetPixel(x, y).a > 0.5f;
            either += inA || inB;
            one += inA != inB;
        }
    return either ? float(one) / float(either) : 0;
}

TEST(IconArtTest, TheGaugeSymbolsDifferInShape) {
    const std::string folder = std::string(WB_TEST_SOURCE_DIR) + "/assets/Sprits/GameUI/Icons/";
    const char* names[] = {"SymbolRing",  "SymbolTriangle", "SymbolSquare", "SymbolStar",
                           "SymbolHeart", "SymbolPlus",     "SymbolMoon"};
    std::vector<std::shared_ptr<Texture2D>> symbols;
    for (const char* name : names) {
        std::string error;
        symbols.push_back(Texture2D::LoadPng(folder + name + ".png", error));
        ASSERT_NE(symbols.back(), nullptr)
            << name << ": " << error << " (run build/bin/make_icons)";
    }
    for (size_t i = 0; i < symbols.size(); ++i)
        for (size_t j = i + 1; j < symbols.size(); ++j)
            EXPECT_GT(Difference(*symbols[i], *symbols[j]), 0.25f) << names[i] << " ~ " << names[j];
}

}  // namespace
}  // namespace wb::icons
