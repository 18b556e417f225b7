// The bottle's own materials drawing real pixels: the glass shows sand where the mask is
// painted, in the colour texture's colour, and shines with "_Ray" 2; the star overlay
// sparkles over the painted sand only.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resources/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace wb::test {
namespace {

constexpr int kTextureSize = 16;

class BottleMaterialTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (!system) return;
        camera->backgroundColor = Color(0, 0, 0);
        mask = std::make_shared<Texture2D>(kTextureSize, kTextureSize, Color(0, 0, 0, 1));
        colour = std::make_shared<Texture2D>(kTextureSize, kTextureSize, Color(1, 1, 1, 1));
        for (auto* t : {&mask, &colour})
            (*t)->filterMode = FilterMode::Point;
    }
    // Paints `rows` rows from the middle one up, as the bottle paints its sand: centred
    // coordinates that wrap around the textures.
    void PaintSand(int rows, const Color& c) {
        const int half = kTextureSize / 2;
        for (int y = -half; y < -half + rows; ++y)
            for (int x = -half; x < half; ++x) {
                mask->SetPixel(x, y, Color(1, 1, 1, 1));
                colour->SetPixel(x, y, c);
            }
        mask->Apply();
        colour->Apply();
    }
    // The mean of the three channels over the pixels between two world points.
    double Brightness(const Vector3& lowerLeft, const Vector3& upperRight) const {
        Vector3 a = camera->WorldToScreenPoint(lowerLeft),
                b = camera->WorldToScreenPoint(upperRight);
        double sum = 0;
        int n = 0;
        for (int y = int(a.y); y <= int(b.y); ++y)
            for (int x = int(a.x); x <= int(b.x); ++x, ++n) {
                Rgba p = At(x, y);
                sum += (p.r + p.g + p.b) / 3.0;
            }
        return n ? sum / n : 0;
    }
    // How many pixels of the region are brighter than `level` (0..255).
    int Lit(const Vector3& lowerLeft, const Vector3& upperRight, int level) const {
        Vector3 a = camera->WorldToScreenPoint(lowerLeft),
                b = camera->WorldToScreenPoint(upperRight);
        int n = 0;
        for (int y = int(a.y); y <= int(b.y); ++y)
            for (int x = int(a.x); x <= int(b.x); ++x) {
                Rgba p = At(x, y);
                if ((p.r + p.g + p.b) / 3 > level) ++n;
            }
        return n;
    }
    std::shared_ptr<Texture2D> mask, colour;
};

TEST_F(BottleMaterialTest, GlassShowsTheSandPaintedLowOnItAndGlassAbove) {
    auto glass = std::make_shared<Material>("Unlit/SandGlass");
    glass->SetTexture("_SecondTexture", mask);
    glass->SetTexture("_ThirdTexture", colour);
    // v = 0.5 at the bottom (y -1), 1.5 at the top: the middle row of the textures first.
    glass->SetVector("_SandST", Vector4(1, 0.5f, 0, 1));
    Primitive(PrimitiveType::Cylinder, {0, 0, 0}, glass)->transform().SetLocalScale({2, 2, 2});
    PaintSand(kTextureSize / 4, Color(1, 0, 0, 0.6f));  // the lowest quarter of the height
    Draw();
    Rgba sand = AtWorld({0, -1.6f, -1}), above = AtWorld({0, 1, -1});
    EXPECT_GT(sand.r, 200) << sand;
    EXPECT_LT(sand.g, 40) << sand;
    EXPECT_LT(sand.b, 40) << sand;
    EXPECT_LT(above.r, 130) << above;
    EXPECT_GE(above.b, above.r) << "tinted glass " << above;
    EXPECT_GT(above.b, 30) << "the glass is drawn " << above;

    const Vector3 lowerLeft(-0.8f, -1.8f, -1), upperRight(0.8f, 1.8f, -1);
    double plain = Brightness(lowerLeft, upperRight);
    // The final show's shine brightens the bottle and sweeps a band up it; the clear glass
    // stays as see-through as it was, so it brightens a little, not by whitening over.
    glass->SetInt("_Ray", 2);
    Draw();
    EXPECT_GT(Brightness(lowerLeft, upperRight), plain + 8) << plain;
    Rgba shining = AtWorld({0, 1, -1});
    EXPECT_LT(shining.r, above.r + 60) << "the glass above the sand turned white " << shining;
}

TEST_F(BottleMaterialTest, StarOverlaySparklesOverThePaintedSandOnly) {
    auto star = std::make_shared<Material>("Unlit/StarOverlay");
    star->SetTexture("_MainTexture", mask);
    star->SetVector("_SandST", Vector4(1, 1, 0, 1));         // v 0.5 at the bottom edge of the quad
    star->SetVector("_SparkleTex_ST", Vector4(8, 8, 0, 0));  // stars a few pixels wide
    Primitive(PrimitiveType::Quad, {0, 0, 0}, star)->transform().SetLocalScale({4, 4, 1});
    PaintSand(kTextureSize / 2, Color(1, 1, 1, 1));  // the lower half
    // The stars twinkle one by one, so look over three seconds: star pixels light up on the
    // sand now and then, and nothing ever shows above it.
    int sparkles = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Time::time = 0.1 * frame;
        Draw();
        sparkles += Lit({-1.8f, -1.8f, 0}, {1.8f, -0.2f, 0}, 40);
        EXPECT_EQ(Brightness({-1.8f, 0.2f, 0}, {1.8f, 1.8f, 0}), 0.0) << "at " << Time::time;
    }
    EXPECT_GE(sparkles, 10);
}

}  // namespace
}  // namespace wb::test
