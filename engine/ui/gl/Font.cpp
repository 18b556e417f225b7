#include "engine/ui/gl/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/resources/Resources.h"

namespace wb {

struct Font::Impl {
    std::vector<unsigned char> data;  // stb_truetype reads from it for the font's life
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

std::vector<std::string> Font::DefaultFontFiles() {
    return {Resources::FilePath(kDefaultFont)};
}

std::unique_ptr<Font> Font::Load(const std::string& file, std::string* error) {
    auto impl = std::make_unique<Impl>();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "no font file " + file;
        return nullptr;
    }
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        if (error) *error = file + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

int Font::GlyphIndex(char32_t c) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c));
}

Font::LineMetrics Font::Metrics(float pixelSize) const {
    float s = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
    return {impl_->ascent * s, impl_->descent * s,
            (impl_->ascent - impl_->descent + impl_->lineGap) * s};
}

float Font::Advance(char32_t c, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, GlyphIndex(c), &advance, &bearing);
    return advance * stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    int k = stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(left), GlyphIndex(right));
    return k * stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

Font::Bitmap Font::Rasterize(char32_t c, float pixelSize) const {
    float s = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
    int glyph = GlyphIndex(c), x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    Bitmap b;
    b.width = x1 - x0;
    b.height = y1 - y0;
    if (b.width <= 0 || b.height <= 0) return Bitmap{};
    b.left = x0;
    b.top = -y0;  // stb_truetype's boxes are y-down from the baseline
    b.coverage.assign(size_t(b.width) * b.height, 0);
    stbtt_MakeGlyphBitmap(&impl_->info, b.coverage.data(), b.width, b.height, b.width, s, s, glyph);
    return b;
}

}  // namespace wb
