#include "engine/render/gl/GlParticleBatch.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/gl/GlMeshCache.h"

namespace wb {

GlParticleBatch::~GlParticleBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

void GlParticleBatch::Reserve(size_t quads) {
    if (quads <= capacity_) return;
    capacity_ = std::max(quads, capacity_ * 2);
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    std::vector<uint32_t> indices;
    indices.reserve(capacity_ * 6);
    for (uint32_t q = 0; q < capacity_; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(q * 4 + k);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 GLsizeiptr(capacity_ * 4 * GlMeshCache::kFloatsPerVertex * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    GlMeshCache::SetLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void GlParticleBatch::Build(const ParticleSystem& ps, const ParticleSystemRenderer* look,
                            const Vector3& cameraPosition, const Vector3& right,
                            const Vector3& up) {
    const bool stretch = look && look->renderMode == ParticleRenderMode::Stretch;
    vertices_.clear();
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : ps.particles()) {
        Vector3 centre = ps.WorldPosition(p);
        float size = ps.SizeOf(p);
        Color c = ps.ColorOf(p);
        Vector3 side = right * (size * 0.5f), along = up * (size * 0.5f);
        if (stretch) {
            Vector3 v = ps.WorldVelocity(p);
            float speed = glm::length(v);
            Vector3 dir = speed > 1e-5f ? v / speed : up;
            Vector3 across = glm::cross(dir, centre - cameraPosition);
            float len = glm::length(across);
            side = (len > 1e-6f ? across / len : right) * (size * 0.5f);
            along = dir * (0.5f * (size * look->lengthScale + speed * look->velocityScale));
            centre -= along;  // the head of the streak at the particle, the tail behind it
        }
        const Vector3 corners[4] = {centre - side - along, centre + side - along,
                                    centre + side + along, centre - side + along};
        for (int k = 0; k < 4; ++k) {
            const float v[GlMeshCache::kFloatsPerVertex] = {
                corners[k].x, corners[k].y, corners[k].z, 0,  0, -1, uv[k].x, uv[k].y, 1, 0, 0, 1,
                c.r,          c.g,          c.b,          c.a};
            vertices_.insert(vertices_.end(), v, v + GlMeshCache::kFloatsPerVertex);
        }
    }
}

int GlParticleBatch::Draw(const ParticleSystem& ps, const ParticleSystemRenderer* look,
                          const Vector3& cameraPosition, const Vector3& cameraRight,
                          const Vector3& cameraUp) {
    const size_t n = ps.particles().size();
    if (n == 0) return 0;
    Reserve(n);
    Build(ps, look, cameraPosition, cameraRight, cameraUp);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each time, so the draw before (another system) need not finish first.
    glBufferData(GL_ARRAY_BUFFER,
                 GLsizeiptr(capacity_ * 4 * GlMeshCache::kFloatsPerVertex * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(float)),
                    vertices_.data());
    glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_INT, nullptr);
    return int(n);
}

}  // namespace wb
