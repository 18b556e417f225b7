// A triangle-mesh collider. It follows its object's transform but is never pushed: on an
// object with a non-kinematic Rigidbody it stays a static collider of its own (a warning
// says so when the body is built); with a kinematic Rigidbody it moves with that body.
// The triangles are shared and read-only; give a new mesh with SetMesh to change them.
#pragma once

#include <functional>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace wb {

class MeshCollider : public Collider {
public:
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh) { mesh_ = std::move(mesh); }
    void SetMesh(TriangleMesh mesh) {
        mesh_ = std::make_shared<const TriangleMesh>(std::move(mesh));
    }
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }

    // Where a collider without triangles of its own takes them from (the engine set-up
    // gives the mesh of the object's MeshFilter). Consulted when the shape is built.
    using MeshSource = std::function<std::shared_ptr<const TriangleMesh>(const GameObject&)>;
    static void SetMeshSource(MeshSource source);

    ColliderShape Shape() const override;

private:
    mutable std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace wb
