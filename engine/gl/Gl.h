// The one GL include of the project: libepoxy's loader on desktop and headless builds, the
// GLES 3 headers of WebGL 2 on the web (CMake defines WB_GL_GLES3 there). Renderer code
// includes this and keeps to calls that OpenGL 3.3 core and GLES 3.0 both have.
#pragma once

#if defined(WB_GL_GLES3)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace wb {

// True for desktop OpenGL (GLSL 3.30 shaders), false for GLES 3 / WebGL 2 (GLSL ES 3.00).
inline bool GlIsDesktop() {
#if defined(WB_GL_GLES3)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace wb
