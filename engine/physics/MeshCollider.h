// A triangle-mesh collider. It follows its object's transform but is never pushed: on an
// object with a non-kinematic Rigidbody it stays a static collider of its own (a warning
// says so when the body is built); with a kinematic Rigidbody it moves with that body.
// The triangles are shared and read-only; give a new mesh with SetMesh to change them.
#pragma once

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

    ColliderShape Shape() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace wb
