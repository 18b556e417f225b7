/*
 * Keeps a vertex array with its vertex and index buffers for each mesh it has been asked to draw.
 * Prepare looks the mesh up by address, calls Upload when the revision differs, and hands back the
 * entry or nullptr. Collect frees the GL objects of meshes that no longer exist. Uploading,
 * collecting and destruction all call GL, so the context must be current.
 */
#include "engine/render/gl/GlMeshCache.h"

namespace wb {
namespace {
void Release(GlMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    // Resetting the names to 0 makes a second Release harmless and makes Upload generate new
    // objects.
    g = GlMesh{};
}
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [m, g] : entries_)
        Release(g);
}

void GlMeshCache::SetLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const struct {
        GLuint location;
        // Sizes and offsets count floats: colour starts at 3 + 3 + 2 + 4 = 12, which is byte 48 of
        // a 64-byte vertex.
        GLint size;
        size_t offset;
    } attributes[] = {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}, {4, 4, 12}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset * sizeof(float)));
    }
}

void GlMeshCache::Upload(GlMesh& g, const Mesh& m) {
    std::vector<float> v(m.vertexCount() * kFloatsPerVertex);
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        float* p = &v[i * kFloatsPerVertex];
        const Vector3& pos = m.positions[i];
        // Each optional array is checked by index, so one shorter than positions is filled up with
        // the neutral value.
        Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3(0, 1, 0);
        Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2(0);
        Vector4 t = i < m.tangents.size() ? m.tangents[i] : Vector4(1, 0, 0, 1);
        Color c = i < m.colors.size() ? m.colors[i] : Color(1, 1, 1, 1);
        const float all[kFloatsPerVertex] = {pos.x, pos.y, pos.z, n.x, n.y, n.z, uv.x, uv.y,
                                             t.x,   t.y,   t.z,   t.w, c.r, c.g, c.b,  c.a};
        std::copy(all, all + kFloatsPerVertex, p);
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    SetLayout();
    // The index buffer binding is part of the vertex array's state, so it must be made while g.vao
    // is bound and left in place until the vertex array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    uploadedBytes_ += v.size() * sizeof(float) + m.indices.size() * sizeof(uint32_t);
    g.submeshes.clear();
    for (int s = 0; s < m.subMeshCount(); ++s)
        g.submeshes.push_back(m.GetSubMesh(s));
    g.revision = m.revision();
}

const GlMesh* GlMeshCache::Prepare(const std::shared_ptr<Mesh>& m) {
    if (!m || m->indices.empty()) return nullptr;
    GlMesh& g = entries_[m.get()];
    if (g.revision && g.source.lock() != m) Release(g);  // a new mesh where a freed one was
    if (g.revision != m->revision()) {
        g.source = m;
        std::string why;  // a broken mesh is drawn as nothing; its loader said why
        g.valid = m->IsValid(why);
        if (g.valid) Upload(g, *m);
        // Recorded for an invalid mesh too, so it is not checked again until its revision changes.
        g.revision = m->revision();
    }
    return g.valid ? &g : nullptr;
}

void GlMeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace wb
