// Turns a particle system's particles into quads for the GPU and draws them with the bound
// program: squares facing the camera, or stretched along each particle's motion. A vertex
// holds its position (world space), uv (0..1 across the quad) and colour at the mesh
// layout's attribute locations; the normal (0, 0, -1) and tangent (1, 0, 0, 1) are the same
// for every vertex and go as constant attributes.
//
// Each system drawn in a frame streams through its own buffer (the first drawn through the
// first, and so on), respecified whole at the same size every frame: the driver may recycle
// its storage instead of making a fresh one, and no draw waits for the one before. A buffer
// grows (a new store) only when a system outgrows it.
#pragma once

#include "engine/gl/Gl.h"

#include <cstddef>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace wb {

class ParticleSystem;
class ParticleSystemRenderer;

class GlParticleBatch {
public:
    static constexpr int kFloatsPerVertex = 9;  // position 3, uv 2, colour 4

    GlParticleBatch() = default;
    ~GlParticleBatch();
    GlParticleBatch(const GlParticleBatch&) = delete;
    GlParticleBatch& operator=(const GlParticleBatch&) = delete;

    // Starts a frame: the next Draw streams through the first buffer again.
    void BeginFrame() { nextStream_ = 0; }
    // Draws the particles of `ps`; returns how many were drawn.
    // The world-space box around the quads of the last Draw that drew any.
    const Bounds& lastBounds() const { return bounds_; }
    int Draw(const ParticleSystem& ps, const ParticleSystemRenderer* look,
             const Vector3& cameraPosition, const Vector3& cameraRight, const Vector3& cameraUp);

private:
    Bounds bounds_;
    struct Stream {
        GLuint vao = 0, vbo = 0;
        size_t quads = 0;  // capacity of the buffer's store
    };
    Stream& NextStream(size_t quads);
    void Grow(Stream& s, size_t quads);
    void GrowIndices(size_t quads);
    void Build(const ParticleSystem& ps, const ParticleSystemRenderer* look,
               const Vector3& cameraPosition, const Vector3& right, const Vector3& up);

    std::vector<Stream> streams_;
    size_t nextStream_ = 0;
    GLuint ebo_ = 0;  // two triangles per quad, shared by every stream
    size_t indexQuads_ = 0;
    std::vector<float> vertices_;
};

}  // namespace wb
