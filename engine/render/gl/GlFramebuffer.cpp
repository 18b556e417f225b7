/*
 * Owns a framebuffer and its two renderbuffers, which are created and freed together. Resize
 * replaces all three when the size changes, and the destructor frees them, so both need the GL
 * context current.
 */
#include "engine/render/gl/GlFramebuffer.h"

namespace wb {

GlFramebuffer::~GlFramebuffer() {
    Release();
}

// Zeroing the names and the size makes a repeated call harmless and forces the next Resize to
// build anew.
void GlFramebuffer::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlFramebuffer::Resize(int width, int height) {
    // An unchanged size leaves the GL bindings alone, whereas a rebuild ends with the new
    // framebuffer bound.
    if (fbo_ && width == width_ && height == height_) return true;
    Release();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void GlFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlFramebuffer::BlitTo(GLuint drawFramebuffer, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    // Only colour is copied; GL does not allow linear filtering when depth is included.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
}

void GlFramebuffer::ReadPixels(int width, int height, std::vector<uint8_t>& out) {
    out.resize(size_t(width) * height * 4);
    // RGBA rows are always a multiple of 4 bytes, so this alignment adds no padding to the tightly
    // sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

}  // namespace wb
