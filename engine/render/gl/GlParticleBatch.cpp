/*
 * Writes particles as four world-space corners each into a CPU array and draws them with six
 * indices per quad. Draw takes the frame's next stream, grown first if too small, has Build fill
 * the array, respecifies the stream's vertex buffer from it and issues the draw. The streams share
 * the CPU array and the index buffer; each has its own vertex array and vertex buffer. BeginFrame
 * must come before a frame's first Draw, or further streams keep being added.
 */
#include "engine/render/gl/GlParticleBatch.h"

#include <limits>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace wb {
namespace {

constexpr size_t kQuadGranule = 64;  // stores grow in steps of this many quads at least

// Attribute locations of the mesh layout (see GlMeshCache).
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kTangent = 3, kColor = 4;

// Describes the bound vertex buffer to the bound vertex array: a stride of 36 bytes, uv at byte
// 12, colour at byte 20. Normal and tangent stay disabled so that the constants set in Draw apply.
void SetParticleLayout() {
    const GLsizei stride = GlParticleBatch::kFloatsPerVertex * sizeof(float);
    const struct {
        GLuint location;
        GLint size;
        size_t offset;
    } attributes[] = {{kPosition, 3, 0}, {kUv, 2, 3}, {kColor, 4, 5}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset * sizeof(float)));
    }
    glDisableVertexAttribArray(kNormal);
    glDisableVertexAttribArray(kTangent);
}

GLsizeiptr StoreBytes(size_t quads) {
    return GLsizeiptr(quads * 4 * GlParticleBatch::kFloatsPerVertex * sizeof(float));
}

}  // namespace

GlParticleBatch::~GlParticleBatch() {
    for (Stream& s : streams_) {
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vbo);
    }
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

// Refills the same buffer name, so vertex arrays that already refer to it see the longer list.
// Quad 1 gives 4, 5, 6, 4, 6, 7.
void GlParticleBatch::GrowIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    indexQuads_ = quads;
    std::vector<uint32_t> indices;
    indices.reserve(quads * 6);
    for (uint32_t q = 0; q < quads; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(q * 4 + k);
    if (!ebo_) glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

// At least doubles the capacity, rounded up to a whole granule: 200 quads in a new stream give
// 256, and 300 later give 512.
void GlParticleBatch::Grow(Stream& s, size_t quads) {
    s.quads = std::max({quads, s.quads * 2, kQuadGranule});
    s.quads = (s.quads + kQuadGranule - 1) / kQuadGranule * kQuadGranule;
    if (!s.vao) {
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vbo);
    }
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, StoreBytes(s.quads), nullptr, GL_STREAM_DRAW);
    SetParticleLayout();
    GrowIndices(s.quads);
    // GrowIndices binds nothing when the indices already suffice, so a new vertex array gets them
    // here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);  // into the vertex array's state
}

// The reference holds until the next call, which may move the streams when it adds one.
GlParticleBatch::Stream& GlParticleBatch::NextStream(size_t quads) {
    if (nextStream_ == streams_.size()) streams_.emplace_back();
    Stream& s = streams_[nextStream_++];
    if (quads > s.quads) Grow(s, quads);
    return s;
}

void GlParticleBatch::Build(const ParticleSystem& ps, const ParticleSystemRenderer* look,
                            const Vector3& cameraPosition, const Vector3& right,
                            const Vector3& up) {
    const bool stretch = look && look->renderMode == ParticleRenderMode::Stretch;
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float* out = vertices_.data();
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Particle& p : ps.particles()) {
        Vector3 centre = ps.WorldPosition(p);
        float size = ps.SizeOf(p);
        Color c = ps.ColorOf(p);
        Vector3 side = right * (size * 0.5f), along = up * (size * 0.5f);
        if (stretch) {
            Vector3 v = ps.WorldVelocity(p);
            float speed = glm::length(v);
            // A particle almost at rest has no usable direction and stretches along the camera's
            // up.
            Vector3 dir = speed > 1e-5f ? v / speed : up;
            // Perpendicular to both the motion and the line of sight, so the streak turns its face
            // to the camera. It vanishes for motion straight along that line; the camera's right
            // then stands in.
            Vector3 across = glm::cross(dir, centre - cameraPosition);
            float len = glm::length(across);
            side = (len > 1e-6f ? across / len : right) * (size * 0.5f);
            // Half the streak's length: size 0.2, lengthScale 2, speed 3 and velocityScale 0.1
            // give 0.5 * (0.4 + 0.3) = 0.35.
            along = dir * (0.5f * (size * look->lengthScale + speed * look->velocityScale));
            centre -= along;  // the head of the streak at the particle, the tail behind it
        }
        const Vector3 corners[4] = {centre - side - along, centre + side - along,
                                    centre + side + along, centre - side + along};
        for (int k = 0; k < 4; ++k) {
            lo = glm::min(lo, corners[k]);
            hi = glm::max(hi, corners[k]);
            const float v[kFloatsPerVertex] = {
                corners[k].x, corners[k].y, corners[k].z, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a};
            out = std::copy(v, v + kFloatsPerVertex, out);
        }
    }
    bounds_ = ps.particles().empty() ? Bounds() : Bounds::FromMinMax(lo, hi);
}

int GlParticleBatch::Draw(const ParticleSystem& ps, const ParticleSystemRenderer* look,
                          const Vector3& cameraPosition, const Vector3& cameraRight,
                          const Vector3& cameraUp) {
    const size_t n = ps.particles().size();
    if (n == 0) return 0;
    Stream& s = NextStream(n);
    const size_t floats = s.quads * 4 * kFloatsPerVertex;
    // Sized for the whole store, not just n quads, because glBufferData reads that many bytes from
    // it.
    if (vertices_.size() < floats) vertices_.resize(floats);
    Build(ps, look, cameraPosition, cameraRight, cameraUp);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // The whole store at its own size: the quads past n are left over and not drawn.
    glBufferData(GL_ARRAY_BUFFER, StoreBytes(s.quads), vertices_.data(), GL_STREAM_DRAW);
    // Constant attribute values belong to the context, not to the vertex array, so they are set
    // for each draw.
    glVertexAttrib3f(kNormal, 0, 0, -1);
    glVertexAttrib4f(kTangent, 1, 0, 0, 1);
    glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_INT, nullptr);
    return int(n);
}

}  // namespace wb
