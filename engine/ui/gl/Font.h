// A TrueType font read through stb_truetype (no GL): line metrics, advances, kerning and
// glyph coverage bitmaps at a size in pixels (the em size). The user interface draws its
// text in the default font, DejaVu Sans, which every build carries among its assets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class Font {
public:
    // The default font's file under the asset root; no target uses the system's fonts.
    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans.ttf";
    static std::vector<std::string> DefaultFontFiles();
    // nullptr with the reason in *error when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& file, std::string* error);
    ~Font();

    struct LineMetrics {
        float ascent = 0;   // above the baseline, pixels
        float descent = 0;  // below it (negative)
        float lineHeight = 0;
    };
    LineMetrics Metrics(float pixelSize) const;
    float Advance(char32_t c, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;

    // Coverage of one glyph: rows from the top, `left` and `top` place its top-left pixel
    // relative to the pen on the baseline (x right, y up).
    struct Bitmap {
        int width = 0, height = 0, left = 0, top = 0;
        std::vector<uint8_t> coverage;
    };
    Bitmap Rasterize(char32_t c, float pixelSize) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    int GlyphIndex(char32_t c) const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wb
