/*
 * Turns the canvases into one vertex list cut into batches, runs of vertices that share a texture,
 * a sampler and a coverage flag. Draw lends the texture cache to Build, which fills both lists in
 * paint order, and Submit uploads the vertices once and issues a draw call per batch. The Add
 * methods select their batch before appending vertices, since a batch is known only by its first
 * vertex. Glyphs are packed into the atlas during Build, so its texture is fetched afterwards.
 */
#include "engine/ui/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/gl/ImageGeometry.h"
#include "engine/ui/gl/TextLayout.h"
#include "engine/ui/gl/Utf8.h"

namespace wb {
namespace {

constexpr int kMaxPixelSize = 512;  // larger text is drawn at this size

// The open list of a drop-down: one item per option, the current one marked.
struct DropdownListStyle {
    Color item{1, 1, 1, 1};
    Color current{0.78f, 0.86f, 1, 1};
    Color label{0.1f, 0.1f, 0.1f, 1};
    float fontSize = 0.5f;  // of the item's height
    float padding = 0.2f;   // of the item's height, before the label
};
constexpr DropdownListStyle kDropdownList;

}  // namespace

UiRenderer::UiRenderer(UiRenderOptions options) : options_(std::move(options)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so vbo_
    // has to be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, u));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, r));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Tries to load once and remembers the outcome, failure included, so a missing font costs no file
// access per frame and is logged a single time.
const Font* UiRenderer::font() {
    if (fontTried_) return font_.get();
    fontTried_ = true;
    std::vector<std::string> files =
        options_.fontFile.empty() ? Font::DefaultFontFiles() : std::vector{options_.fontFile};
    // A shipped font that cannot be read gives way to the next (the installed one).
    std::string error;
    font_ = Font::LoadFirst(files, error);
    if (!font_)
        Debug::LogWarning("UI: no font (" + error +
                          "; the assets carry Fonts/DejaVuSans.ttf); text is not drawn");
    return font_.get();
}

// Starts a batch at the current end of vertices_ or continues the last one. A last batch that got
// no vertices is dropped first: an image with texture 5, a text of nothing but spaces, then
// another image with texture 5 and the same sampler end up as one batch.
void UiRenderer::UseBatch(GLuint texture, GLuint sampler, bool coverage) {
    if (!batches_.empty() && batches_.back().first == vertices_.size()) batches_.pop_back();
    if (!batches_.empty() && batches_.back().texture == texture &&
        batches_.back().sampler == sampler && batches_.back().coverage == coverage)
        return;
    batches_.push_back({vertices_.size(), texture, sampler, coverage});
}

void UiRenderer::UseTexture(const std::shared_ptr<Texture2D>& texture) {
    UseBatch(textures_->Prepare(texture),
             textures_->Sampler(texture.get(), TextureAddressing::ClampToEdge), false);
}

// The atlas is filtered and clamped as the built-in textures are.
void UiRenderer::UseGlyphs() {
    // The 0 is a placeholder: Submit puts in the atlas texture once the frame's glyphs are packed.
    UseBatch(0, textures_->Sampler(nullptr, TextureAddressing::ClampToEdge), true);
}

void UiRenderer::AddImage(const Image& image, const Rect& pixels, float canvasScale) {
    const Sprite* s = image.sprite.get();
    UseTexture(s ? s->texture : nullptr);
    AppendImageTriangles(image, pixels, canvasScale, vertices_);
}

void UiRenderer::AddText(const std::string& text, const Rect& pixels, TextAnchor alignment,
                         const Color& color, float pixelSize) {
    const Font* f = text.empty() ? nullptr : font();
    if (!f) return;
    // Atlas glyphs are stored per whole pixel size, and the layout below uses the same rounded
    // size so that advances match the bitmaps: 17.6 becomes 18, and 0.3 is raised to 1.
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
    UseGlyphs();
    for (const PlacedGlyph& p : LayOutText(DecodeUtf8(text), pixels, alignment, *f, float(px))) {
        // A glyph that does not fit is skipped here; the atlas is then marked full, which Build
        // checks after the pass.
        const GlyphAtlas::Glyph* g = glyphs_.Get(*f, p.codepoint, px);
        if (!g || g->width == 0) continue;
        // `top` is measured up from the baseline: with baseline 100, top 12 and height 15 the quad
        // spans 97 to 112, 3 pixels of it below the baseline.
        Rect screen{p.x + float(g->left), p.baseline + float(g->top - g->height), float(g->width),
                    float(g->height)};
        Rect uv{g->uv.x, g->uv.yMax(), g->uv.width, -g->uv.height};  // atlas rows run downwards
        AppendQuad(vertices_, screen, uv, color);
    }
}

void UiRenderer::AddDropdownList(const Dropdown& d) {
    for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
        Rect r = d.ItemRect(i);
        // Selected again for each item, because the label before it may have switched to the glyph
        // batch.
        UseTexture(nullptr);
        AppendQuad(vertices_, r, {0, 0, 1, 1},
                   i == d.value() ? kDropdownList.current : kDropdownList.item);
        // An item 20 pixels high gets 4 pixels of padding on both sides and a label of size 10.
        float pad = r.height * kDropdownList.padding;
        AddText(d.options[i], {r.x + pad, r.y, r.width - 2 * pad, r.height}, TextAnchor::MiddleLeft,
                kDropdownList.label, r.height * kDropdownList.fontSize);
    }
}

void UiRenderer::AddCanvas(const Canvas& canvas) {
    float scale = canvas.scaleFactor();
    for (Graphic* g : canvas.GraphicsInDrawOrder()) {
        auto* rt = g->gameObject()->GetComponent<RectTransform>();
        if (!rt || g->color.a <= 0) continue;
        Rect r = rt->ScreenRect();
        // A graphic that is neither an Image nor a Text adds no vertices.
        if (auto* image = dynamic_cast<Image*>(g))
            AddImage(*image, r, scale);
        else if (auto* text = dynamic_cast<Text*>(g))
            AddText(text->text, r, text->alignment, text->color, text->fontSize * scale);
    }
}

// Growing empties the atlas, so texture coordinates already written no longer hold; the second
// attempt therefore starts from empty lists and rebuilds images and text alike.
void UiRenderer::Build() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        vertices_.clear();
        batches_.clear();
        for (Canvas* c : Canvas::ActiveCanvases())
            AddCanvas(*c);
        if (Dropdown* d = Dropdown::FindOpen()) AddDropdownList(*d);
        if (!glyphs_.full()) return;
        glyphs_.Grow();  // the text of this frame did not fit: lay it out again, larger
    }
}

void UiRenderer::Submit(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that drawing over an opaque target keeps it opaque: 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Unit 0 is the one u_Texture reads, and the texture binds below act on the active unit.
    glActiveTexture(GL_TEXTURE0);
    GLuint atlas = glyphs_.Texture();
    program_.Use(width, height);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (size_t i = 0; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        // A batch ends where the next begins: firsts 0, 6 and 30 with 36 vertices give counts 6,
        // 24 and 6.
        size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
        // The last batch can be empty, since UseBatch drops an empty one only when another is
        // asked for.
        if (end == b.first) continue;
        glBindTexture(GL_TEXTURE_2D, b.coverage ? atlas : b.texture);
        glBindSampler(0, b.sampler);
        program_.SetCoverageTexture(b.coverage);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(end - b.first));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // A bound sampler overrides the filter and wrap settings of whatever texture is on the unit,
    // so it must not stay for later drawing.
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
}

// textures_ is valid only between the two assignments below, so Build and the Use methods must not
// run outside Draw. A program that failed to build is reported once, and drawCalls() then stays 0.
void UiRenderer::Draw(int width, int height, GlTextureCache& textures) {
    drawCalls_ = 0;
    if (!program_.valid()) {
        if (!programReported_) Debug::LogError("UI: cannot draw: " + program_.error());
        programReported_ = true;
        return;
    }
    textures_ = &textures;
    Build();
    if (!vertices_.empty()) Submit(width, height);
    textures_ = nullptr;
}

}  // namespace wb
