// An OpenGL context to draw with: an SDL2 window (GL 3.3 core) or a headless one through
// EGL on Mesa (no display needed). The renderer draws the same way into either; a context
// without a default framebuffer (headless) is drawn into through a framebuffer object.
#pragma once

#include <string>

namespace wb {

class GlContext {
public:
    virtual ~GlContext() = default;
    // "EGL surfaceless", "EGL pbuffer", "SDL window", for messages.
    virtual const char* Kind() const = 0;
    virtual bool MakeCurrent() = 0;
    // false: there is nothing to show, so draw into an offscreen framebuffer.
    virtual bool HasDefaultFramebuffer() const = 0;
    // Size in pixels of what Present() shows (the window's drawable size).
    virtual void DrawableSize(int& width, int& height) const = 0;
    // Shows the frame drawn (swaps buffers); nothing for headless contexts.
    virtual void Present() {}
    // GLSL ES 3.0 shaders instead of desktop GLSL 3.30.
    virtual bool IsGles() const { return false; }
};

}  // namespace wb
