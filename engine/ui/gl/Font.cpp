/*
 * Loads a scalable font through FreeType and answers measuring and drawing requests for single
 * characters. Metrics, advances and kerning are read in the font's own units and scaled here, so
 * they stay linear in size and do not depend on the face's current size. Only Rasterize sets a
 * size on the face.
 */
#include "engine/ui/gl/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>

#include "engine/core/Files.h"
#include "engine/resources/Resources.h"

namespace wb {

// A font file is data a person can swap: FreeType reads it, checking what it reads, from
// a copy in memory that lives as long as the face.
struct Font::Impl {
    std::vector<unsigned char> data;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float unitsPerEm = 1;
    // The face goes before the library that owns it, and `data` is freed after this body. The null
    // checks cover an Impl abandoned halfway through Load.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Pixels per font unit: at 2048 units per em and 32 pixels, an advance of 1024 becomes 16
    // pixels.
    float Scale(float pixelSize) const { return pixelSize / unitsPerEm; }
};

std::vector<std::string> Font::DefaultFontFiles() {
    return {Resources::FilePath(kDefaultFont), kInstalledFont};
}

std::unique_ptr<Font> Font::Load(const std::string& file, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = why;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    std::string why;
    if (!ReadFileLimited(file, kMaxFileBytes, impl->data, why))
        return fail("no font file " + file + " (" + why + ")");
    if (FT_Init_FreeType(&impl->library) != 0) return fail("cannot start FreeType");
    // Bitmap-only fonts are refused because outlines are needed at arbitrary sizes, and a zero em
    // would make Scale divide by zero.
    if (FT_New_Memory_Face(impl->library, impl->data.data(), FT_Long(impl->data.size()), 0,
                           &impl->face) != 0 ||
        !FT_IS_SCALABLE(impl->face) || impl->face->units_per_EM == 0)
        return fail(file + " is not a TrueType font");
    impl->unitsPerEm = impl->face->units_per_EM;
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

std::unique_ptr<Font> Font::LoadFirst(const std::vector<std::string>& files, std::string& error) {
    std::string reasons;
    for (const std::string& file : files) {
        std::string why;
        if (auto font = Load(file, why)) return font;
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    error = reasons.empty() ? "no font files given" : reasons;
    return nullptr;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

// FreeType returns 0 for a character the font lacks, which selects its missing-glyph shape.
int Font::GlyphIndex(char32_t c) const {
    return static_cast<int>(FT_Get_Char_Index(impl_->face, c));
}

Font::LineMetrics Font::Metrics(float pixelSize) const {
    const FT_Face f = impl_->face;
    float s = impl_->Scale(pixelSize);
    return {f->ascender * s, f->descender * s, f->height * s};
}

float Font::Advance(char32_t c, float pixelSize) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(impl_->face, GlyphIndex(c), FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return advance * impl_->Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    if (!FT_HAS_KERNING(impl_->face)) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(impl_->face, GlyphIndex(left), GlyphIndex(right), FT_KERNING_UNSCALED, &k) !=
        0)
        return 0;
    return k.x * impl_->Scale(pixelSize);
}

Font::Bitmap Font::Rasterize(char32_t c, float pixelSize) const {
    FT_Face f = impl_->face;
    // Written as a negated comparison so that NaN is refused too.
    if (!(pixelSize > 0) || pixelSize > kMaxPixelSize) return Bitmap{};
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 20 pixels are passed as 1280.
    // This changes the shared face although the method is const.
    if (FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72) != 0 ||
        FT_Load_Glyph(f, GlyphIndex(c), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return Bitmap{};
    const FT_Bitmap& bm = f->glyph->bitmap;
    // A damaged outline may claim a glyph far larger than its size: not drawn.
    const unsigned limit = unsigned(4 * pixelSize) + 64;
    // Blank characters such as the space end here as an empty bitmap. At 32 pixels the limit is
    // 192 a side.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0 || bm.width > limit ||
        bm.rows > limit)
        return Bitmap{};
    Bitmap b;
    b.width = int(bm.width);
    b.height = int(bm.rows);
    b.left = f->glyph->bitmap_left;
    b.top = f->glyph->bitmap_top;
    b.coverage.resize(size_t(b.width) * b.height);
    for (int y = 0; y < b.height; ++y) {
        // Rows may be padded, so they are copied one by one. A negative pitch means the bottom row
        // comes first in memory; reading from the far end keeps the output top-down.
        const unsigned char* row = bm.pitch >= 0 ? bm.buffer + size_t(y) * bm.pitch
                                                 : bm.buffer + size_t(b.height - 1 - y) * -bm.pitch;
        std::copy(row, row + b.width, b.coverage.begin() + size_t(y) * b.width);
    }
    return b;
}

}  // namespace wb
