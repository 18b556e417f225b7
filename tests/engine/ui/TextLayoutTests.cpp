// Text without GL: UTF-8 decoding, and where the default font's glyphs go (line breaks,
// alignment, whole-pixel pens).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/ui/gl/Font.h"
#include "engine/ui/gl/TextLayout.h"
#include "engine/ui/gl/Utf8.h"

namespace wb {
namespace {

TEST(Utf8Test, DecodesAndReplacesWhatIsMalformed) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Go", U"Go"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},  // two-byte
        {"\xE2\x82\xAC", U"\u20AC"},              // three-byte
        {"\xF0\x9F\x8E\x81", U"\U0001F381"},      // four-byte
        {"a\x80"
         "b",
         U"a\uFFFD"
         "b"},  // a stray continuation
        {"\xE2\x82"
         "A",
         U"\uFFFDA"},                     // cut short
        {"\xC0\xAF", U"\uFFFD"},          // overlong
        {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // above U+10FFFF
        {"\xE2", U"\uFFFD"},              // at the very end
    };
    for (const Case& k : cases)
        EXPECT_EQ(DecodeUtf8(k.bytes), k.expected) << k.bytes;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& f : Font::DefaultFontFiles())
            if (std::filesystem::exists(f) && (font = Font::Load(f, nullptr))) return;
        FAIL() << "no DejaVu Sans: the assets carry " << Font::kDefaultFont;
    }
    std::vector<PlacedGlyph> Lay(const std::u32string& text, const Rect& box,
                                 TextAnchor a = TextAnchor::UpperLeft) {
        return LayOutText(text, box, a, *font, 20);
    }
    static int Lines(const std::vector<PlacedGlyph>& g) {
        int lines = 0;
        for (size_t i = 0; i < g.size(); ++i)
            if (i == 0 || g[i].baseline != g[i - 1].baseline) ++lines;
        return lines;
    }
    std::unique_ptr<Font> font;
};

TEST_F(TextLayoutTest, BreaksAtNewlinesAndBetweenWordsThatDoNotFit) {
    EXPECT_EQ(Lines(Lay(U"one two three", {0, 0, 1000, 100})), 1);
    EXPECT_EQ(Lines(Lay(U"one two three", {0, 0, 60, 100})), 3);
    EXPECT_EQ(Lines(Lay(U"one\ntwo", {0, 0, 1000, 100})), 2);
    EXPECT_EQ(Lines(Lay(U"unbreakable", {0, 0, 10, 100})), 1) << "a long word keeps its line";
    auto g = Lay(U"one two", {0, 0, 60, 100});
    ASSERT_EQ(g.size(), 6u) << "the space at the break is dropped";
    EXPECT_EQ(g[3].codepoint, U't');
    EXPECT_EQ(g[3].x, 0) << "the next line starts at the left edge again";
    EXPECT_LT(g[3].baseline, g[0].baseline) << "below the first";
}

TEST_F(TextLayoutTest, AlignsLinesInTheBoxOnWholePixels) {
    const Rect box{10, 20, 200, 100};
    Font::LineMetrics m = font->Metrics(20);
    auto left = Lay(U"ab", box, TextAnchor::UpperLeft);
    auto centre = Lay(U"ab", box, TextAnchor::MiddleCenter);
    auto right = Lay(U"ab", box, TextAnchor::LowerRight);
    float width = font->Advance(U'a', 20) + font->Kerning(U'a', U'b', 20) + font->Advance(U'b', 20);
    EXPECT_EQ(left[0].x, 10);
    EXPECT_EQ(left[0].baseline, std::round(box.yMax() - m.ascent));
    EXPECT_NEAR(centre[0].x, box.center().x - width / 2, 1);
    EXPECT_NEAR(centre[0].baseline, box.center().y + (m.ascent - m.descent) / 2 - m.ascent, 1);
    EXPECT_NEAR(right[1].x + font->Advance(U'b', 20), box.xMax(), 1);
    EXPECT_NEAR(right[0].baseline, box.y - m.descent, 1);
    for (const auto& g : {left[1], centre[1], right[0]}) {
        EXPECT_EQ(g.x, std::round(g.x));
        EXPECT_EQ(g.baseline, std::round(g.baseline));
    }
}

TEST(FontTest, AMissingOrBrokenFileIsNamed) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/x.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/x.ttf"), std::string::npos);
    const char* src = std::getenv("WB_SOURCE_DIR");
    std::string notAFont = std::string(src ? src : ".") + "/CMakeLists.txt";
    EXPECT_EQ(Font::Load(notAFont, &error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

}  // namespace
}  // namespace wb
