// The user interface's one shader program: positions in screen pixels, a texture tinted by
// the vertex colour; for text the texture's red channel is the coverage (alpha) of white.
// Its GLSL is kept GLSL ES 3.0-compatible and gets the version line of the context
// (desktop 3.30 core or ES 3.00). Vertex inputs: 0 position, 1 texture coordinates,
// 2 colour. Needs a current GL context for its whole life.
#pragma once

#include "engine/gl/Gl.h"

#include <string>

namespace wb {

class UiProgram {
public:
    // Compiles and links; valid() is false (with error()) when the driver refuses.
    UiProgram();
    ~UiProgram();
    UiProgram(const UiProgram&) = delete;
    UiProgram& operator=(const UiProgram&) = delete;

    bool valid() const { return id_ != 0; }
    const std::string& error() const { return error_; }
    // Makes it current for a target of that size in pixels.
    void Use(int width, int height) const;
    // Whether the bound texture is glyph coverage (text) or colour (images).
    void SetCoverageTexture(bool coverage) const;

private:
    GLuint id_ = 0;
    GLint screenSize_ = -1, coverage_ = -1;
    std::string error_;
};

}  // namespace wb
