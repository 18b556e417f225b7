// Holds the mesh a MeshRenderer on the same object draws (and a mesh collider may use).
// `sharedMesh` is the mesh as assigned, shared with every user of it (primitives and loaded
// models are shared); mesh() gives this filter a copy of its own on first call, for editing.
// In data files: {"type": "MeshFilter", "mesh": <mesh>} with <mesh> as in MeshSource.h.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace wb {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own copy of the mesh, made on first call (nullptr without a mesh).
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> m) {
        sharedMesh = std::move(m);
        own_ = nullptr;
    }

private:
    const Mesh* own_ = nullptr;
};

}  // namespace wb
