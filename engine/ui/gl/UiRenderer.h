// Draws the user interface over the frame: every active canvas by sorting order, each one's
// graphics in hierarchy order (an object's own before its children's), then the open
// drop-down's list on top of everything. Images draw as described in Graphic.h (a plain
// rectangle in their colour without a sprite); texts in the default font at their font
// size times the canvas's scale. Alpha blending, no depth test, no face culling; it leaves
// blending off, no vertex array bound and no sampler on texture unit 0.
//
// Sprites come from the context's shared texture copies (GlTextureCache), sampled clamped
// at the edges with the texture's filter mode, so a texture the 3D view also shows is on
// the GPU once. Needs a current GL context for its whole life (RenderSystem's overlay pass
// gives one; see UiRenderSystem). Without a font file, text is not drawn and one line says
// why.
#pragma once

#include "engine/gl/Gl.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/gl/Font.h"
#include "engine/ui/gl/GlyphAtlas.h"
#include "engine/ui/gl/UiProgram.h"
#include "engine/ui/gl/UiVertex.h"

namespace wb {

class Canvas;
class Dropdown;
class GlTextureCache;
class Texture2D;

struct UiRenderOptions {
    std::string fontFile;  // empty: the first of Font::DefaultFontFiles() that loads
};

class UiRenderer {
public:
    explicit UiRenderer(UiRenderOptions options = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the bound framebuffer of `width` x `height` pixels, with the sprites'
    // textures from `textures` (the context's copies).
    void Draw(int width, int height, GlTextureCache& textures);

    int drawCalls() const { return drawCalls_; }

private:
    struct Batch {
        size_t first;
        GLuint texture;  // 0 with coverage: the glyph atlas
        GLuint sampler;
        bool coverage;
    };
    void Build();
    void AddCanvas(const Canvas& canvas);
    void AddImage(const Image& image, const Rect& pixels, float canvasScale);
    void AddText(const std::string& text, const Rect& pixels, TextAnchor alignment,
                 const Color& color, float pixelSize);
    void AddDropdownList(const Dropdown& dropdown);
    void UseTexture(const std::shared_ptr<Texture2D>& texture);
    void UseGlyphs();
    void UseBatch(GLuint texture, GLuint sampler, bool coverage);
    void Submit(int width, int height);
    const Font* font();

    UiRenderOptions options_;
    UiProgram program_;
    GlTextureCache* textures_ = nullptr;  // during Draw
    GlyphAtlas glyphs_;
    std::unique_ptr<Font> font_;
    bool fontTried_ = false, programReported_ = false;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
    int drawCalls_ = 0;
};

}  // namespace wb
