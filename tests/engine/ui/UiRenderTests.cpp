// The user interface drawn headless: fill gauges, nine-slices, sprite textures, text,
// drawing order, the canvas scaler at two phone sizes, the open drop-down list, and what
// still draws when a font or a sprite is missing.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Material.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiRenderFixture.h"

namespace wb::test {
namespace {

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1),
    kWhite(1, 1, 1, 1);

// Adds nothing; it gives the tests here a suite name of their own, which also appears in the file
// name of a saved frame.
class UiRenderTest : public UiRenderFixture {};

// ---- fill gauges -------------------------------------------------------------------------

struct FillCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    FillMethod method;
    // Its meaning depends on the method: in these rows 0 is the bottom and 1 the top for Vertical,
    // 0 the left and 1 the right for Horizontal, and for Radial360 0 is the bottom, 2 the top and
    // 3 the left.
    int origin;
    // Makes a difference to the radial rows; the straight fills just pass true.
    bool clockwise;
    float amount;
    // A plain function pointer, so the lambdas in the table cannot capture. t grows upwards, as
    // the frame's y does.
    bool (*covers)(float s, float t);  // s, t: fractions of the rectangle
};

// The radial rows follow the sweep by quadrants. Three quarters anticlockwise from the left goes
// down through the lower left, on through the lower right and up to the top, so the upper left
// quadrant alone stays empty.
const FillCase kFills[] = {
    {"VerticalHalfFromBottom", FillMethod::Vertical, 0, true, 0.5f,
     [](float, float t) { return t < 0.5f; }},
    {"VerticalHalfFromTop", FillMethod::Vertical, 1, true, 0.5f,
     [](float, float t) { return t > 0.5f; }},
    {"HorizontalQuarterFromLeft", FillMethod::Horizontal, 0, true, 0.25f,
     [](float s, float) { return s < 0.25f; }},
    {"HorizontalHalfFromRight", FillMethod::Horizontal, 1, true, 0.5f,
     [](float s, float) { return s > 0.5f; }},
    {"RadialQuarterClockwiseFromTop", FillMethod::Radial360, 2, true, 0.25f,
     [](float s, float t) { return s > 0.5f && t > 0.5f; }},
    {"RadialHalfClockwiseFromBottom", FillMethod::Radial360, 0, true, 0.5f,
     [](float s, float) { return s < 0.5f; }},
    {"RadialThreeQuartersAnticlockwiseFromLeft", FillMethod::Radial360, 3, false, 0.75f,
     [](float s, float t) { return !(s < 0.5f && t > 0.5f); }},
    {"RadialFull", FillMethod::Radial360, 1, true, 1.0f, [](float, float) { return true; }},
    {"Empty", FillMethod::Vertical, 0, true, 0.0f, [](float, float) { return false; }},
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const FillCase& k, std::ostream* os) {
    *os << k.name;
}

class FillTest : public UiRenderFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, CoversItsPartOfTheRectangleInItsColour) {
    const FillCase& k = GetParam();
    const Rect r{8, 8, 48, 48};
    Image* gauge = ColorImage(MakeCanvas(), r, kRed);
    gauge->type = ImageType::Filled;
    gauge->fillMethod = k.method;
    gauge->fillOrigin = k.origin;
    gauge->fillClockwise = k.clockwise;
    gauge->SetFillAmount(k.amount);
    Draw();
    // Compares 36 points with the rule in the table, so a fill from the wrong side or in the wrong
    // direction fails at some of them.
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) {
            // The middles of six equal cells: 1/12, 3/12 and so on to 11/12, none of them on the
            // half-way line. 3/12 does meet the edge of the quarter fill: there x = 8 + 48 * 0.25
            // = 20, the first pixel after the filled 8..19, and s < 0.25 is false, so black is
            // expected.
            float s = (2 * i + 1) / 12.0f, t = (2 * j + 1) / 12.0f;
            int x = int(r.x + r.width * s), y = int(r.y + r.height * t);
            Rgba p = At(x, y);
            // An uncovered part shows the black that the frame was cleared to, since nothing lies
            // under the gauge.
            EXPECT_TRUE(Near(p, k.covers(s, t) ? kRed : kBlack))
                << "at " << x << ", " << y << " " << p;
        }
    EXPECT_TRUE(Near(At(4, 4), kBlack)) << "nothing outside the rectangle";
}

INSTANTIATE_TEST_SUITE_P(Fills, FillTest, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- sprites -------------------------------------------------------------------------------

// A 16 x 16 sprite: a red frame 4 pixels wide round a green middle, nine-sliced at 4.
std::shared_ptr<Sprite> FramedSprite() {
    auto tex = std::make_shared<Texture2D>(16, 16, kRed);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            tex->SetPixel(x, y, kGreen);
    // Point sampling keeps the step from red to green sharp when the sprite is stretched; blended
    // texels would spoil the samples taken 2 pixels from it.
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    auto s = Sprite::FromTexture(tex);
    // Matches the width of the red frame, so the border slices are wholly red and the stretched
    // middle wholly green.
    s->border = {4, 4, 4, 4};
    return s;
}

TEST_F(UiRenderTest, NineSliceBordersKeepTheirSizeInCanvasUnits) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        // Each pass makes its own canvas; without clearing, the panel of the first pass would
        // still be drawn.
        World::Default().Clear();
        GameObject* canvas = MakeCanvas();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->scaleFactor = scale;
        // Dividing by the scale makes the panel cover pixels 8..56 in both passes, so the border's
        // width is the one thing that changes.
        Image* panel = ColorImage(canvas, {8 / scale, 8 / scale, 48 / scale, 48 / scale}, kWhite);
        panel->sprite = FramedSprite();
        panel->type = ImageType::Sliced;
        Draw();
        // 4 pixels at scale 1 and 8 at scale 2. The samples then move from x = 10 (red) and 14
        // (green) to 14 (red) and 18 (green), so x = 14 changes colour with the scale.
        int border = int(4 * scale);  // pixels: 4 canvas units
        EXPECT_TRUE(Near(At(8 + border - 2, 32), kRed)) << At(8 + border - 2, 32);
        EXPECT_TRUE(Near(At(8 + border + 2, 32), kGreen)) << At(8 + border + 2, 32);
        // The far edges: the red starts at 56 - 4 = 52 or 56 - 8 = 48, and the sample is one pixel
        // inside it.
        EXPECT_TRUE(Near(At(56 - border + 1, 32), kRed));
        EXPECT_TRUE(Near(At(32, 56 - border + 1), kRed));
        EXPECT_TRUE(Near(At(32, 32), kGreen));
        EXPECT_TRUE(Near(At(9, 9), kRed)) << "corner";
    }
}

TEST_F(UiRenderTest, SpriteTexturesShowUprightTintedAndFollowChanges) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    // With point sampling each texel fills a clean 32 x 32 block, and the samples at 16 and 48 are
    // the blocks' middles.
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, kRed);  // row 0 is the bottom row
    tex->SetPixel(1, 0, kGreen);
    tex->SetPixel(0, 1, kBlue);
    tex->SetPixel(1, 1, kWhite);
    tex->Apply();
    Image* img = ColorImage(MakeCanvas(), {0, 0, 64, 64}, kWhite);
    img->sprite = Sprite::FromTexture(tex);
    Draw();
    EXPECT_TRUE(Near(At(16, 16), kRed)) << At(16, 16);
    EXPECT_TRUE(Near(At(48, 16), kGreen)) << At(48, 16);
    EXPECT_TRUE(Near(At(16, 48), kBlue)) << At(16, 48);
    EXPECT_TRUE(Near(At(48, 48), kWhite)) << At(48, 48);
    Draw();
    // The counter adds up over the frames: 4 texels of 4 bytes make 16, and the second Draw has
    // added nothing.
    EXPECT_EQ(render->uploadedTextureBytes(), size_t(2 * 2 * 4))
        << "an unchanged texture is sent once";

    // The tint multiplies the texels, so red at the lower left becomes half red, while the black
    // texel set below stays black.
    img->color = Color(0.5f, 1, 1, 1);
    tex->SetPixel(1, 1, kBlack);
    tex->Apply();
    Draw();
    EXPECT_TRUE(Near(At(16, 16), Color(0.5f, 0, 0, 1))) << "tinted: " << At(16, 16);
    EXPECT_TRUE(Near(At(48, 48), kBlack)) << "uploaded again after Apply: " << At(48, 48);
    // 16 bytes from before plus 8 for the upper row of two texels, the row that holds the changed
    // one.
    EXPECT_EQ(render->uploadedTextureBytes(), size_t(2 * 2 * 4 + 2 * 4)) << "then the changed row";
}

// The scene and the interface show one copy of a texture, each sampling it its own way: a
// 2 x 1 texture (red, green; bilinear, repeating) tiled twice across a quad that fills the
// view, and as a sprite along the bottom, where it is clamped at its edges.
TEST_F(UiRenderTest, ATextureTheSceneAlsoShowsIsSentOnceAndSampledAsEachNeeds) {
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetPixel(0, 0, kRed);
    tex->SetPixel(1, 0, kGreen);
    tex->Apply();
    // The test rests on these defaults: without repeating and blending, the interface's clamped
    // edge would look the same as the scene's.
    ASSERT_EQ(tex->wrapMode, WrapMode::Repeat);
    ASSERT_EQ(tex->filterMode, FilterMode::Bilinear);

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({0, 0, -5});
    eye->AddComponent<Camera>()->backgroundColor = kBlack;
    auto material = std::make_shared<Material>("Unlit/Texture");
    material->SetMainTexture(tex);
    // Scale 2 in x and 1 in y with no offset: texture coordinates across the quad run from 0 to 2.
    material->SetVector("_MainTex_ST", Vector4(2, 1, 0, 0));
    GameObject* quad = CreatePrimitive(PrimitiveType::Quad);
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    // 30 degrees is half of a 60 degree field of view, so the span is 2 * 5 * 0.577, about 5.77
    // units. The target is square, so the same length fills its width.
    const float span = 2 * 5 * std::tan(glm::radians(30.0f));  // the view's height at 5 units
    quad->transform().SetLocalScale({span, span, 1});
    // Covers rows 0..15; the quad is sampled at y = 40, clear of the strip.
    Image* strip = ColorImage(MakeCanvas(), {0, 0, 64, 16}, kWhite);
    strip->sprite = Sprite::FromTexture(tex);

    // Wide margins for a colour: a pixel near the middle of a texel may carry a little of its
    // neighbour, but an even blend of the two matches neither test.
    auto red = [](const Rgba& p) { return p.r > 200 && p.g < 50; };
    auto green = [](const Rgba& p) { return p.g > 200 && p.r < 50; };
    for (int frame = 0; frame < 2; ++frame) {  // the second after the interface's sampling
        SCOPED_TRACE(frame);
        Draw();
        // Each column samples the middle of a texel: repeated, the pattern comes twice.
        EXPECT_TRUE(red(At(8, 40)) || green(At(8, 40))) << At(8, 40);
        // Four texels share 64 pixels, 16 each, so x = 8, 24, 40 and 56 are near their middles.
        // Which colour comes first is left open; what counts is that neighbours differ and the
        // pair repeats.
        EXPECT_TRUE(red(At(8, 40)) ? green(At(24, 40)) : red(At(24, 40))) << At(24, 40);
        EXPECT_TRUE(red(At(40, 40)) == red(At(8, 40)) && green(At(40, 40)) == green(At(8, 40)))
            << "repeated: " << At(40, 40);
        EXPECT_TRUE(red(At(56, 40)) == red(At(24, 40)) && green(At(56, 40)) == green(At(24, 40)))
            << "repeated: " << At(56, 40);
        // Clamped, the first and last pixels of the strip show their texel alone (repeated,
        // they would blend with the other end).
        EXPECT_TRUE(red(At(0, 8))) << At(0, 8);
        EXPECT_TRUE(green(At(63, 8))) << At(63, 8);
    }
    // 2 texels of 4 bytes, counted over both frames and both users of the texture.
    EXPECT_EQ(render->uploadedTextureBytes(), size_t(2 * 1 * 4)) << "one copy, sent once";
}

TEST_F(UiRenderTest, PreserveAspectFitsTheSpriteInTheMiddle) {
    auto tex = std::make_shared<Texture2D>(4, 2, kGreen);
    Image* img = ColorImage(MakeCanvas(), {0, 0, 64, 64}, kWhite);
    img->sprite = Sprite::FromTexture(tex);
    // A 4 x 2 sprite in a 64 x 64 box is limited by the width: it is drawn 64 x 32, in rows
    // 16..47. The samples at y = 10 and y = 54 fall in the bands left over.
    img->preserveAspect = true;
    Draw();
    EXPECT_TRUE(Near(At(32, 32), kGreen));
    EXPECT_TRUE(Near(At(32, 10), kBlack)) << "a 2:1 sprite leaves a band below";
    EXPECT_TRUE(Near(At(32, 54), kBlack)) << "and above";
}

// ---- order ---------------------------------------------------------------------------------

TEST_F(UiRenderTest, LaterSiblingsAndHigherSortingOrdersDrawOnTop) {
    GameObject* top = MakeCanvas(1);
    GameObject* bottom = MakeCanvas(0);  // made later, drawn first
    // Covers the left half, over the red that fills the whole frame from the canvas below.
    ColorImage(top, {0, 0, 32, 64}, kGreen);
    ColorImage(bottom, {0, 0, 64, 64}, kRed);
    // Added after the red image under the same parent, so it is drawn over it, in x 32..64 and y
    // 0..32.
    Image* child = ColorImage(bottom, {32, 0, 32, 32}, kBlue);
    ColorImage(child->gameObject(), {0, 0, 16, 16}, kWhite);  // a child over its parent
    Draw();
    EXPECT_TRUE(Near(At(16, 32), kGreen));
    EXPECT_TRUE(Near(At(48, 48), kRed));
    EXPECT_TRUE(Near(At(56, 24), kBlue));
    EXPECT_TRUE(Near(At(40, 8), kWhite));

    // Two ways of hiding in one frame: switching off an object takes its children along, and
    // disabling the Canvas component takes away all that the canvas shows.
    child->gameObject()->SetActive(false);
    top->GetComponent<Canvas>()->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At(16, 32), kRed)) << "a disabled canvas draws nothing";
    EXPECT_TRUE(Near(At(40, 8), kRed)) << "a hidden widget and its children draw nothing";
}

TEST_F(UiRenderTest, TranslucentWidgetsBlendOverWhatIsBelow) {
    GameObject* canvas = MakeCanvas();
    ColorImage(canvas, {0, 0, 64, 64}, kRed);
    // Half of this blue plus half of the red below gives (0.5, 0, 0.5).
    ColorImage(canvas, {0, 0, 64, 64}, Color(0, 0, 1, 0.5f));
    Draw();
    EXPECT_TRUE(Near(At(32, 32), Color(0.5f, 0, 0.5f, 1))) << At(32, 32);
}

TEST_F(UiRenderTest, WidgetsSharingATextureDrawTogether) {
    GameObject* canvas = MakeCanvas();
    for (int i = 0; i < 4; ++i)
        ColorImage(canvas, {float(i) * 16, 0, 16, 16}, kRed);
    // Glyphs come from another texture than the plain images, so the label needs a draw call of
    // its own.
    Text* label = Widget<Text>(canvas, "Label", {0, 16, 64, 16});
    label->text = "ok";
    Draw();
    EXPECT_EQ(ui->renderer()->drawCalls(), 2) << "the plain images, then the text";
    // It does not even touch the label, yet it opens a third call: widgets are grouped along the
    // drawing order, not by whether they overlap.
    ColorImage(canvas, {0, 48, 16, 16}, kRed);  // after the text: drawn over it, so apart
    Draw();
    EXPECT_EQ(ui->renderer()->drawCalls(), 3);
}

// ---- text ----------------------------------------------------------------------------------

TEST_F(UiRenderTest, TextDrawsDarkPixelsInsideItsRectangleOnly) {
    GameObject* canvas = MakeCanvas();
    // The frame is cleared to black, which counts as dark; without a white ground every bare pixel
    // would be taken for ink.
    ColorImage(canvas, {0, 0, 64, 64}, kWhite);
    const Rect box{12, 20, 40, 24};
    Text* label = Widget<Text>(canvas, "Label", box);
    label->text = "Hi";
    label->fontSize = 18;
    label->color = kBlack;
    Draw();
    PixelBox inside = Find(box, Dark);
    EXPECT_GT(inside.count, 25) << "the glyphs' strokes";
    // The frame contains the box, so equal counts mean that no dark pixel lies outside it.
    EXPECT_EQ(Find(Frame(), Dark).count, inside.count) << "no ink outside the rectangle";
    EXPECT_GT(Find(box, [](const Rgba& p) { return p.r > 200; }).count, inside.count)
        << "and the background shows between the strokes";
}

TEST_F(UiRenderTest, TextFollowsItsAlignment) {
    struct Case {
        TextAnchor alignment;
        // The box spans 2..62 on both axes. "Near" means ink starting left of x 8, ending right of
        // 55, reaching above y 50 or starting below 12; centred text does none of these.
        bool left, right, top, bottom;  // which edges of the box the ink keeps near
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerRight, false, true, false, true},
    };
    GameObject* canvas = MakeCanvas();
    ColorImage(canvas, {0, 0, 64, 64}, kWhite);
    Text* label = Widget<Text>(canvas, "Label", {2, 2, 60, 60});
    label->text = "ab";
    label->fontSize = 16;
    label->color = kBlack;
    // One label is reused, so each pass also shows that a changed alignment takes effect in the
    // next frame.
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.alignment));
        label->alignment = k.alignment;
        Draw();
        PixelBox ink = Find(Frame(), Dark);
        // Fatal, because an empty box keeps its starting values (a huge minimum and a maximum of
        // -1) and the comparisons below would mean nothing.
        ASSERT_FALSE(ink.empty());
        EXPECT_EQ(ink.minX < 8, k.left) << ink.minX;
        EXPECT_EQ(ink.maxX > 55, k.right) << ink.maxX;
        EXPECT_EQ(ink.maxY > 50, k.top) << ink.maxY;
        EXPECT_EQ(ink.minY < 12, k.bottom) << ink.minY;
        float cx = (ink.minX + ink.maxX) * 0.5f;
        if (!k.left && !k.right) {
            EXPECT_NEAR(cx, 32, 3);
        }
    }
}

TEST_F(UiRenderTest, TextThatOverfillsTheGlyphTextureIsLaidOutAgainInALargerOne) {
    GameObject* canvas = MakeCanvas();
    // Starts at y 100 on a frame 64 high, so none of this text is visible, but its large glyphs
    // still take up room in the glyph texture.
    Text* many = Widget<Text>(canvas, "Many", {0, 100, 4000, 2000});  // off the frame
    many->text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    many->fontSize = 110;
    // Comes after the long text, so its glyph is asked for when the others have already taken
    // their room.
    Text* last = Widget<Text>(canvas, "Last", {0, 0, 64, 64});
    last->text = "W";
    last->fontSize = 40;
    Draw();
    // Bright pixels can come from the "W" alone, since the other text is outside the frame.
    EXPECT_GT(Find(Frame(), [](const Rgba& p) { return p.r > 200; }).count, 100)
        << "the glyph asked for after the texture was full is drawn";
}

// ---- the canvas scaler ---------------------------------------------------------------------

// Where the red pixels of the frame are, as fractions of the frame.
Rect RedFraction(const PixelBox& b, int w, int h) {
    // The box's maximum is the last pixel inside it, hence the + 1: pixels 360..559 make a width
    // of 200, or 200/720 of the frame.
    return {float(b.minX) / w, float(b.minY) / h, float(b.maxX + 1 - b.minX) / w,
            float(b.maxY + 1 - b.minY) / h};
}

TEST_F(UiRenderTest, ScaleWithScreenSizeKeepsAButtonAtTheSameFractionOfTheScreen) {
    // The same 9:16 shape at two resolutions, so the canvas scale is 1 for the first and 1.5 for
    // the second.
    const int sizes[][2] = {{720, 1280}, {1080, 1920}};
    Rect fractions[2];
    for (int i = 0; i < 2; ++i) {
        Start(sizes[i][0], sizes[i][1]);
        // The skip inside Start returns from Start alone, so the test must look for the missing
        // target itself and leave.
        if (!render) return;
        // Starting a new target does not remove the objects of the pass before; this does.
        World::Default().Clear();
        GameObject* canvas = MakeCanvas();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleWithScreenSize;
        scaler->referenceResolution = {720, 1280};
        scaler->matchWidthOrHeight = 0.5f;
        // The empty rectangle is a placeholder: anchors, size and position are all set again below
        // to hang the button from the screen's centre.
        Image* button = Widget<Image>(canvas, "Button", {});
        button->color = kRed;
        button->gameObject()->AddComponent<Button>();
        auto* rt = button->gameObject()->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f, 0.5f);
        rt->sizeDelta = {200, 100};
        // At scale 1 the centre is (360, 640), so the button's middle is (460, 440) and half its
        // size on each side gives x 360..560 and y 390..490. At scale 1.5 it covers x 540..840,
        // and 540/1080 is again one half.
        rt->anchoredPosition = {100, -200};
        Draw();
        PixelBox red = Find(Frame(), [](const Rgba& p) { return p.r > 200 && p.g < 50; });
        ASSERT_FALSE(red.empty());
        fractions[i] = RedFraction(red, width, height);
    }
    // At 720 x 1280 the button covers x 360..560 and y 390..490.
    EXPECT_NEAR(fractions[0].x, 360.0f / 720, 1e-3);
    EXPECT_NEAR(fractions[0].y, 390.0f / 1280, 1e-3);
    EXPECT_NEAR(fractions[0].width, 200.0f / 720, 1e-3);
    EXPECT_NEAR(fractions[0].height, 100.0f / 1280, 1e-3);
    // The second size is compared with the first to within one pixel of the larger screen, which
    // leaves room for rounding at the edges.
    EXPECT_NEAR(fractions[1].x, fractions[0].x, 1.0 / 1080);
    EXPECT_NEAR(fractions[1].y, fractions[0].y, 1.0 / 1920);
    EXPECT_NEAR(fractions[1].width, fractions[0].width, 1.0 / 1080);
    EXPECT_NEAR(fractions[1].height, fractions[0].height, 1.0 / 1920);
}

// ---- drop-downs ----------------------------------------------------------------------------

TEST_F(UiRenderTest, AnOpenDropdownDrawsItsItemsBelowItOnTop) {
    GameObject* canvas = MakeCanvas();
    // Widget returns the Image, and the Dropdown is then added to the same object, sharing its
    // rectangle. The box covers y 44..64 and its items are as tall as it is: item 0 covers 24..44
    // and item 1 covers 4..24.
    Dropdown* d =
        Widget<Image>(canvas, "Path", {0, 44, 64, 20})->gameObject()->AddComponent<Dropdown>();
    d->options = {"A", "B"};
    d->SetValueWithoutNotify(1);
    GameObject* later = MakeCanvas(5);
    ColorImage(later, {0, 0, 64, 44}, kRed);  // a canvas above: the list still covers it
    Draw();
    EXPECT_TRUE(Near(At(40, 30), kRed)) << "closed: no list";

    // Opened through the field and not by a click, so this tests drawing without any pointer
    // input.
    d->isOpen = true;
    Draw();
    // x = 40 is to the right of the one-letter labels, so these two samples see the items' plain
    // background.
    EXPECT_TRUE(Near(At(40, 34), kWhite)) << "item 0 " << At(40, 34);
    EXPECT_TRUE(Near(At(40, 14), Color(0.78f, 0.86f, 1, 1))) << "the current item " << At(40, 14);
    // Searches the left 24 pixels of the item's row, where its label starts.
    EXPECT_FALSE(Find({0, 24, 24, 20}, Dark).empty()) << "item 0's label";
    EXPECT_FALSE(Find({0, 4, 24, 20}, Dark).empty()) << "item 1's label";
    // The canvas has one pixel per unit, so the points sampled above can be passed on unchanged.
    EXPECT_EQ(d->ItemAt({40, 34}), 0) << "drawn where the pointer finds it";
    EXPECT_EQ(d->ItemAt({40, 14}), 1);
}

// ---- bad input -----------------------------------------------------------------------------

TEST_F(UiRenderTest, WithoutTheFontOrASpriteWidgetsStillDrawTheirColour) {
    // Replaces the renderer made in SetUp with one told to use a font file that does not exist.
    Start(kSize, kSize, UiRenderOptions{"/nonexistent/NoSuchFont.ttf"});
    if (!render) return;
    // The counts below are totals over the log, so lines from before this point must go first.
    Debug::Clear();
    std::string err;
    auto v = Value::Parse(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": [0, 1, 0, 1], "sprite": "Sprits/Missing/Nothing"}]},
        {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Hello",
          "color": [0, 0, 0, 1]}]}]}])",
                          err);
    ASSERT_TRUE(v) << err;
    ObjectBuilder b(World::Default(), "bad-input", false);
    ASSERT_TRUE(b.BuildScene(*v));
    // Reported while the scene is built: nothing has been drawn yet at this point.
    EXPECT_EQ(Debug::Count("Sprits/Missing/Nothing"), 1);
    Draw();
    // A second frame, so that a message repeated in every frame would push the font's count above
    // 1.
    Draw();
    EXPECT_TRUE(Near(At(32, 32), kGreen)) << At(32, 32);
    // The green panel fills the frame and green is not dark, so any dark pixel would have to come
    // from the black label.
    EXPECT_TRUE(Find(Frame(), Dark).empty()) << "no text without a font";
    EXPECT_EQ(Debug::Count("/nonexistent/NoSuchFont.ttf"), 1) << "said once";
    EXPECT_TRUE(Debug::Contains("the assets carry Fonts/DejaVuSans.ttf"));
    // One line for the sprite and one for the font, so the advice about the assets is part of the
    // font's own line.
    EXPECT_EQ(Debug::Lines().size(), 2u);
}

// ---- GLES ----------------------------------------------------------------------------------

TEST_F(UiRenderTest, DrawsTheSameOnAGles3Context) {
    // Same target size and interface options as in SetUp; the one difference is the kind of
    // context asked for.
    Start(kSize, kSize, {}, /*gles=*/true);
    if (!render) return;
    GameObject* canvas = MakeCanvas();
    Image* gauge = ColorImage(canvas, {0, 0, 64, 64}, kRed);
    gauge->type = ImageType::Filled;
    // The sample at (32, 8) lies in the filled half; the label occupies the upper half, where a
    // black ground is expected.
    gauge->SetFillAmount(0.5f);
    Text* label = Widget<Text>(canvas, "Label", {0, 32, 64, 32});
    label->text = "Go";
    label->fontSize = 20;
    label->color = kWhite;
    Draw();
    EXPECT_TRUE(Near(At(32, 8), kRed));
    // The gauge is pure red, so a high green value can come from the white glyphs alone.
    EXPECT_FALSE(Find({0, 32, 64, 32}, [](const Rgba& p) { return p.g > 200; }).empty())
        << "white text over black";
    // The message is evaluated only when the check fails, and then the log holds at least one
    // line, so taking the first is valid.
    EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines()[0];
}

}  // namespace
}  // namespace wb::test
