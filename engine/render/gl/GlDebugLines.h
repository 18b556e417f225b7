// Draws DebugLines with the bound program as GL lines: each vertex holds its world
// position and colour at the mesh layout's attribute locations (0 and 4). The vertices
// stream through one buffer, respecified whole every frame.
#pragma once

#include "engine/gl/Gl.h"

#include <vector>

#include "engine/render/DebugLines.h"

namespace wb {

class GlDebugLines {
public:
    static constexpr int kFloatsPerVertex = 7;  // position 3, colour 4

    GlDebugLines() = default;
    ~GlDebugLines();
    GlDebugLines(const GlDebugLines&) = delete;
    GlDebugLines& operator=(const GlDebugLines&) = delete;

    // Draws those of `lines` whose depthTest equals `depthTested`; returns how many.
    int Draw(const std::vector<DebugLine>& lines, bool depthTested);

private:
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
};

}  // namespace wb
