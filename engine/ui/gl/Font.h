// A TrueType font read through FreeType (no GL): line metrics, advances, kerning and glyph
// coverage bitmaps at a size in pixels (the em size). The user interface draws its text in
// the default font, DejaVu Sans, which every build carries among its assets. A font file is
// untrusted (a player can replace it): FreeType checks what it reads, and a damaged glyph is
// drawn as nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class Font {
public:
    // The default font's file under the asset root, which every target carries; where that
    // copy cannot be read, Debian's installed one (fonts-dejavu-core) stands in.
    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans.ttf";
    static constexpr const char* kInstalledFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static std::vector<std::string> DefaultFontFiles();
    static constexpr size_t kMaxFileBytes = size_t(32) << 20;
    static constexpr float kMaxPixelSize = 1024;
    // nullptr with the reason in `error` when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& file, std::string& error);
    // The first of `files` that loads; nullptr with every file's reason in `error`.
    static std::unique_ptr<Font> LoadFirst(const std::vector<std::string>& files,
                                           std::string& error);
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
