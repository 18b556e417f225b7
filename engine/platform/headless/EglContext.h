// A GL 3.3 core context with no window, through EGL on Mesa: the surfaceless platform
// first, then the default display with a tiny pbuffer. Draw into a framebuffer object.
// With `gles` an OpenGL ES 3.0 context instead, the API of phones and browsers, so the
// renderer and its shaders can be checked against it on a desktop.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/GlContext.h"

namespace wb {

// nullptr with *error naming what is missing (no EGL, no usable display, no GL 3.3).
std::unique_ptr<GlContext> CreateHeadlessContext(std::string* error, bool gles = false);

}  // namespace wb
