// Draws the mesh of the MeshFilter on the same object with its materials: submesh i with
// material slot i (the last material also draws any further submeshes). Opaque queues
// (below 2500) draw first, then transparent ones back to front. Material semantics are
// those of Renderer (shared material versus the renderer's own copy).
// In data files: {"type": "MeshRenderer", "materials": ["Materials/Glass", ...]}.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Mesh;

class MeshRenderer : public Renderer {
public:
    // The mesh of the MeshFilter on this object, or nullptr.
    const Mesh* mesh() const;
    // World-space box of the mesh; a zero box at the object's position without one.
    Bounds bounds() const override;

    // Fields for data files: "materials".
    static void Reflect(ComponentTypeBuilder<MeshRenderer>& type);
};

}  // namespace wb
