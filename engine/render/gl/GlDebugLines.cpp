/*
 * Gathers the lines of one depth-test kind into a flat float array and draws them in one call. The
 * vertex array and buffer are made by the first Draw that has a line to show and kept until the
 * destructor, which needs a current GL context to delete them.
 */
#include "engine/render/gl/GlDebugLines.h"

namespace wb {
namespace {

constexpr GLuint kPosition = 0, kColor = 4;  // the mesh layout's locations (see GlMeshCache)

void Append(std::vector<float>& out, const Vector3& p, const Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

}  // namespace

GlDebugLines::~GlDebugLines() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

int GlDebugLines::Draw(const std::vector<DebugLine>& lines, bool depthTested) {
    vertices_.clear();
    for (const DebugLine& l : lines) {
        if (l.depthTest != depthTested) continue;
        Append(vertices_, l.start, l.color);
        Append(vertices_, l.end, l.color);
    }
    if (vertices_.empty()) return 0;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array remembers the layout and its buffer, so this is set up once. A vertex
        // is 7 * 4 = 28 bytes, with the colour starting at byte 12.
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
    }
    glBindVertexArray(vao_);
    // Binding a vertex array does not bring back the GL_ARRAY_BUFFER binding, which glBufferData
    // writes through.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    const GLsizei count = GLsizei(vertices_.size() / kFloatsPerVertex);
    glDrawArrays(GL_LINES, 0, count);
    return count / 2;
}

}  // namespace wb
