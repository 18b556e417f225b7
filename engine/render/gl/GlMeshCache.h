// GPU copies of meshes: one vertex array per mesh with interleaved position, normal, uv,
// tangent and colour (attribute locations 0-4; absent arrays get neutral values) and an
// index buffer. A mesh is uploaded again when its revision changes.
#pragma once

#include "engine/gl/Gl.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace wb {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t revision = 0;
    bool valid = false;
    std::vector<SubMesh> submeshes;
    std::weak_ptr<Mesh> source;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of `m`, uploaded if new or changed; nullptr for an empty mesh.
    const GlMesh* Prepare(const std::shared_ptr<Mesh>& m);
    void Collect();
    size_t uploadedBytes() const { return uploadedBytes_; }

    static constexpr int kFloatsPerVertex = 16;
    // Sets the vertex layout for the bound vertex buffer (also used for particles).
    static void SetLayout();

private:
    void Upload(GlMesh& g, const Mesh& m);
    std::map<const Mesh*, GlMesh> entries_;
    size_t uploadedBytes_ = 0;
};

}  // namespace wb
