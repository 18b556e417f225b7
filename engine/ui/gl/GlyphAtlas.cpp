/*
 * Packs rasterised glyphs into one square single-channel image and mirrors it to a GL texture. Get
 * fills the image in memory and records which rows changed; Texture uploads them, so it has to be
 * called after the Gets whose glyphs are to be drawn. When Get returns null the atlas is full, and
 * Grow must empty it before new glyphs fit.
 */
#include "engine/ui/gl/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace wb {
namespace {
constexpr int kPadding = 1;  // empty pixels between glyphs, so filtering does not bleed
}

GlyphAtlas::GlyphAtlas(int size) : pixels_(size_t(size) * size, 0), size_(size) {}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Fills rows from left to right, each as tall as its tallest glyph. In an empty atlas, a glyph 10
// wide lands at x = 1 and the next at 12, leaving column 11 empty.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (cursorX_ + width + kPadding > size_) {  // a new row of glyphs
        cursorX_ = 0;
        cursorY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (width + kPadding > size_ || cursorY_ + height + kPadding > size_) return false;
    x = cursorX_ + kPadding;
    y = cursorY_ + kPadding;
    cursorX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(const Font& font, char32_t c, int pixelSize) {
    auto key = std::make_pair(c, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // Once full, glyphs already stored are still served, but new ones are refused until Grow.
    if (full_) return nullptr;
    Font::Bitmap b = font.Rasterize(c, float(pixelSize));
    Glyph g{{}, b.width, b.height, b.left, b.top};
    int x = 0, y = 0;
    // Blank glyphs take no space yet are still cached, so they are not rasterised again.
    if (b.width > 0 && !Place(b.width, b.height, x, y)) {
        full_ = true;
        return nullptr;
    }
    for (int row = 0; row < b.height; ++row)
        std::memcpy(&pixels_[size_t(y + row) * size_ + x], &b.coverage[size_t(row) * b.width],
                    size_t(b.width));
    if (b.height > 0) {
        // last < first marks an empty range, which starts afresh at this glyph's rows.
        dirtyFirst_ = dirtyLast_ < dirtyFirst_ ? y : std::min(dirtyFirst_, y);
        dirtyLast_ = std::max(dirtyLast_, y + b.height - 1);
    }
    float s = 1.0f / float(size_);
    g.uv = {x * s, y * s, b.width * s, b.height * s};
    return &glyphs_.emplace(key, g).first->second;
}

// Discards every glyph, since stored uv values are fractions of the old size. Pointers obtained
// from Get become invalid and must be fetched again. At kMaxSize it only empties the atlas.
void GlyphAtlas::Grow() {
    size_ = std::min(size_ * 2, kMaxSize);
    pixels_.assign(size_t(size_) * size_, 0);
    glyphs_.clear();
    cursorX_ = cursorY_ = shelfHeight_ = 0;
    dirtyFirst_ = 0, dirtyLast_ = -1;
    full_ = false;
    reallocate_ = true;
}

GLuint GlyphAtlas::Texture() {
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes; GL's default alignment of 4 would misread widths not
    // divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (reallocate_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        reallocate_ = false;
    } else if (dirtyFirst_ <= dirtyLast_) {
        // Uploads full-width rows, so the source needs no row stride.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyFirst_, size_, dirtyLast_ - dirtyFirst_ + 1,
                        GL_RED, GL_UNSIGNED_BYTE, &pixels_[size_t(dirtyFirst_) * size_]);
    }
    dirtyFirst_ = 0, dirtyLast_ = -1;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return texture_;
}

}  // namespace wb
