// Text without GL: UTF-8 decoding, and where the default font's glyphs go (line breaks,
// alignment, whole-pixel pens).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/ui/gl/Font.h"
#include "engine/ui/gl/TextLayout.h"
#include "engine/ui/gl/Utf8.h"

namespace wb {
namespace {

TEST(Utf8Test, DecodesAndReplacesWhatIsMalformed) {
    // One input and the code points it must decode to; a malformed sequence stands as U+FFFD in
    // the expected text.
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    // Some byte strings are split in two because a \x escape takes every hex digit that follows:
    // "\x80b" in one piece would be a single escape, not a byte and a letter. The table also fixes
    // how many replacements a bad sequence gives: the four bytes of the value above U+10FFFF
    // become one U+FFFD, not four.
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
    // Each input is a C string ending at its first zero byte, so a case with an embedded zero
    // would need an explicit length.
    for (const Case& k : cases)
        EXPECT_EQ(DecodeUtf8(k.bytes), k.expected) << k.bytes;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Tries the candidate files in order and keeps the first that loads. A file that exists but
    // does not load leaves font null, and the loop moves on to the next.
    void SetUp() override {
        std::string error;
        for (const std::string& f : Font::DefaultFontFiles())
            if (std::filesystem::exists(f) && (font = Font::Load(f, error))) return;
        // Reached when no candidate loaded. FAIL is fatal in SetUp, so the test body does not run
        // with a null font.
        FAIL() << "no DejaVu Sans: the assets carry " << Font::kDefaultFont;
    }
    // Lays out at size 20, the size the tests below also pass when they ask the font for metrics
    // and advances.
    std::vector<PlacedGlyph> Lay(const std::u32string& text, const Rect& box,
                                 TextAnchor a = TextAnchor::UpperLeft) {
        return LayOutText(text, box, a, *font, 20);
    }
    // Counts changes of baseline between neighbouring glyphs, so it relies on glyphs coming out
    // line by line. Empty output gives 0, and a line that places no glyph is not counted.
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
    // 60 units hold each word alone but no two of them with the space between, hence one line per
    // word.
    EXPECT_EQ(Lines(Lay(U"one two three", {0, 0, 60, 100})), 3);
    EXPECT_EQ(Lines(Lay(U"one\ntwo", {0, 0, 1000, 100})), 2);
    EXPECT_EQ(Lines(Lay(U"unbreakable", {0, 0, 10, 100})), 1) << "a long word keeps its line";
    auto g = Lay(U"one two", {0, 0, 60, 100});
    // Seven characters go in and six glyphs come out, so index 3 is the first letter of the second
    // word. The check is fatal because the lines below index into g.
    ASSERT_EQ(g.size(), 6u) << "the space at the break is dropped";
    EXPECT_EQ(g[3].codepoint, U't');
    EXPECT_EQ(g[3].x, 0) << "the next line starts at the left edge again";
    // y grows upwards, so a lower line has the smaller baseline.
    EXPECT_LT(g[3].baseline, g[0].baseline) << "below the first";
}

TEST_F(TextLayoutTest, AlignsLinesInTheBoxOnWholePixels) {
    // The box spans x 10..210 and y 20..120, with its centre at (110, 70).
    const Rect box{10, 20, 200, 100};
    Font::LineMetrics m = font->Metrics(20);
    auto left = Lay(U"ab", box, TextAnchor::UpperLeft);
    auto centre = Lay(U"ab", box, TextAnchor::MiddleCenter);
    auto right = Lay(U"ab", box, TextAnchor::LowerRight);
    // The pen distance across both letters, with the kerning between the pair, as the layout
    // should measure it.
    float width = font->Advance(U'a', 20) + font->Kerning(U'a', U'b', 20) + font->Advance(U'b', 20);
    EXPECT_EQ(left[0].x, 10);
    EXPECT_EQ(left[0].baseline, std::round(box.yMax() - m.ascent));
    // The exact position may be fractional while the pen is rounded, so these checks allow one
    // pixel.
    EXPECT_NEAR(centre[0].x, box.center().x - width / 2, 1);
    // Descent is negative, so the line's height is ascent - descent. With ascent 19 and descent
    // -5, say, the line is 24 high, its top is at 70 + 12 = 82 and its baseline at 82 - 19 = 63.
    EXPECT_NEAR(centre[0].baseline, box.center().y + (m.ascent - m.descent) / 2 - m.ascent, 1);
    EXPECT_NEAR(right[1].x + font->Advance(U'b', 20), box.xMax(), 1);
    // The descent reaches the bottom edge: with descent -5 the baseline is 20 + 5 = 25.
    EXPECT_NEAR(right[0].baseline, box.y - m.descent, 1);
    // These pens depend on an advance or a line width, so a whole value comes from rounding and
    // not just from the box's whole corner.
    for (const auto& g : {left[1], centre[1], right[0]}) {
        EXPECT_EQ(g.x, std::round(g.x));
        EXPECT_EQ(g.baseline, std::round(g.baseline));
    }
}

TEST(FontTest, AMissingOrBrokenFileIsNamed) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/x.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/x.ttf"), std::string::npos);
    // Without the variable the path is relative to the working directory, which must then be the
    // source root. Any readable file that is plainly text would do here.
    const char* src = std::getenv("WB_SOURCE_DIR");
    std::string notAFont = std::string(src ? src : ".") + "/CMakeLists.txt";
    EXPECT_EQ(Font::Load(notAFont, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

const char* kInstalledFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads in binary, whitespace included. A file that cannot be opened gives an empty string, which
// the caller takes to mean that the font is not installed.
std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Damaged copies of a real font: each either fails to load with a reason or draws what it
// can; nothing is read outside the file (the sanitizer build watches).
TEST(FontTest, DamagedFontFilesNeverReadOutOfBounds) {
    std::string good = ReadBytes(kInstalledFont);
    if (good.empty()) GTEST_SKIP() << "no " << kInstalledFont;
    std::string dir = std::filesystem::temp_directory_path() / "wb-fonts";
    std::filesystem::create_directories(dir);
    // Cuts at three depths: after the 12-byte TrueType header, inside the table directory that
    // follows it, and halfway through the file.
    std::vector<std::string> damaged = {good.substr(0, 12), good.substr(0, 100),
                                        good.substr(0, good.size() / 2)};
    std::string zeroedDirectory = good;
    // Keeps the header, and with it the table count, but blanks the directory entries after it.
    // The font must be at least 400 bytes long.
    std::fill(zeroedDirectory.begin() + 12, zeroedDirectory.begin() + 400, '\0');
    damaged.push_back(zeroedDirectory);
    // A fixed seed, so every run damages the same bytes and a failing index can be reproduced.
    uint32_t seed = 7;
    for (int copy = 0; copy < 24; ++copy) {
        std::string bytes = good;
        for (int hit = 0; hit < 40; ++hit) {
            // A linear congruential step that relies on unsigned wrap-around. Its low bits repeat
            // quickly, so the offset below is taken from bit 8 up and the new byte from the top
            // eight bits.
            seed = seed * 1664525u + 1013904223u;
            // Most damage in the first tables, where offsets and counts live.
            size_t at = (seed >> 8) % (copy % 2 ? bytes.size() : 20000);
            bytes[at] = char(seed >> 24);
        }
        damaged.push_back(bytes);
    }
    int loaded = 0;
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        std::string file = dir + "/damaged.ttf";
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before Load opens it. Each pass overwrites the one before.
        std::ofstream(file, std::ios::binary) << damaged[i];
        std::string error;
        auto font = Font::Load(file, error);
        if (!font) {
            EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
            continue;
        }
        ++loaded;
        for (float size : {12.0f, 200.0f}) {
            // Results are dropped here and for Advance and Kerning below: the calls are made so
            // that their reads of the damaged tables happen.
            font->Metrics(size);
            for (char32_t c : std::u32string(U"Ag\u20AC\u6F22W")) {
                Font::Bitmap b = font->Rasterize(c, size);
                // One coverage value per pixel with no row padding, which also makes an empty
                // bitmap carry no data.
                EXPECT_EQ(b.coverage.size(), size_t(b.width) * b.height);
                font->Advance(c, size);
                font->Kerning(c, U'A', size);
            }
        }
    }
    // If every copy were refused at loading, the drawing loop above would have tested nothing.
    EXPECT_GT(loaded, 0) << "some copies load and are drawn as far as they are sound";
}

// A shipped font that cannot be read gives way to the installed one; when none loads, every
// file's reason is told.
TEST(FontTest, AnUnreadableFirstFontFallsBackToTheNext) {
    if (!std::filesystem::exists(kInstalledFont)) GTEST_SKIP() << "no " << kInstalledFont;
    std::string broken = std::filesystem::temp_directory_path() / "wb-broken-font.ttf";
    std::ofstream(broken) << "not a font at all";
    std::string error;
    auto font = Font::LoadFirst({broken, kInstalledFont}, error);
    ASSERT_NE(font, nullptr) << error;
    // A real advance shows that the font returned has usable glyphs, not just a non-null pointer.
    EXPECT_GT(font->Advance(U'W', 20), 5.0f);
    EXPECT_EQ(Font::LoadFirst({broken, "/nonexistent/x.ttf"}, error), nullptr);
    EXPECT_NE(error.find(broken + " is not a TrueType font"), std::string::npos) << error;
    EXPECT_NE(error.find("/nonexistent/x.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace wb
