// Glyph bitmaps of the user interface's text packed in rows into one single-channel GL
// texture. A glyph is rasterized the first time a size of it is asked for; what was packed
// since the last draw is uploaded before the next one. When the texture is full, Get
// answers nullptr and marks the atlas full: the caller grows it (which empties it) and
// lays its text out again. Needs a current GL context for Texture() and the destructor.
#pragma once

#include "engine/gl/Gl.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/gl/Font.h"

namespace wb {

class GlyphAtlas {
public:
    static constexpr int kMaxSize = 4096;
    explicit GlyphAtlas(int size = 512);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Glyph {
        Rect uv;  // texture coordinates: uv.y at the glyph's top row
        int width = 0, height = 0, left = 0, top = 0;  // as Font::Bitmap
    };
    // The glyph of `c` at `pixelSize`, or nullptr when it does not fit any more.
    const Glyph* Get(const Font& font, char32_t c, int pixelSize);
    bool full() const { return full_; }
    // Empties the atlas and doubles its size (up to kMaxSize).
    void Grow();
    int size() const { return size_; }

    // The GL texture, with what was packed since the last call uploaded.
    GLuint Texture();

private:
    bool Place(int width, int height, int& x, int& y);
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    int size_;
    int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
    int dirtyFirst_ = 0, dirtyLast_ = -1;
    bool full_ = false, reallocate_ = true;
    GLuint texture_ = 0;
};

}  // namespace wb
