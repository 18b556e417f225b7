// An offscreen target: an RGBA8 colour buffer with a 24-bit depth buffer, for headless
// drawing and for reading frames back.
#pragma once

#include "engine/gl/Gl.h"

#include <cstdint>
#include <vector>

namespace wb {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)makes the buffers at the given size; false if the driver refuses.
    bool Resize(int width, int height);
    void Bind() const;
    GLuint id() const { return fbo_; }
    // Scales the colour onto all of `drawFramebuffer` (0: the window's), `width` x `height`
    // pixels, filtered, and leaves that one bound.
    void BlitTo(GLuint drawFramebuffer, int width, int height) const;
    int width() const { return width_; }
    int height() const { return height_; }

    // The pixels of the currently bound read framebuffer, RGBA, bottom row first.
    static void ReadPixels(int width, int height, std::vector<uint8_t>& out);

private:
    void Release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace wb
