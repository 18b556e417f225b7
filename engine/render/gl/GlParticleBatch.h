// Turns a particle system's particles into quads for the GPU and draws them with the bound
// program: squares facing the camera, or stretched along each particle's motion. Vertices
// use the mesh layout (positions in world space, uv 0..1 across the quad, colour).
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"

namespace wb {

class ParticleSystem;
class ParticleSystemRenderer;

class GlParticleBatch {
public:
    GlParticleBatch() = default;
    ~GlParticleBatch();
    GlParticleBatch(const GlParticleBatch&) = delete;
    GlParticleBatch& operator=(const GlParticleBatch&) = delete;

    // Draws the particles of `ps`; returns how many were drawn.
    int Draw(const ParticleSystem& ps, const ParticleSystemRenderer* look,
             const Vector3& cameraPosition, const Vector3& cameraRight, const Vector3& cameraUp);

private:
    void Reserve(size_t quads);
    void Build(const ParticleSystem& ps, const ParticleSystemRenderer* look,
               const Vector3& cameraPosition, const Vector3& right, const Vector3& up);
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    size_t capacity_ = 0;
    std::vector<float> vertices_;
};

}  // namespace wb
