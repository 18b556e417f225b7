// Reads the meshes of a glTF 2.0 file (.gltf with its buffers, or .glb) into one Mesh: every
// primitive of every mesh node of the default scene becomes a submesh, placed by its node's
// transform. The file's right-handed axes (front facing +z) are turned into the engine's
// left-handed ones by mirroring z, so the model's front faces a camera that looks along +z;
// texture v is flipped to the engine's bottom-up rows. Missing normals are computed, and
// tangents are computed when the model has uvs. The file is untrusted (players open their
// own models): every count, offset and index is checked, images are not decoded, buffers are
// read only from regular files of bounded size, and any failure is returned as an error. A
// stop requested meanwhile (StopFlag: SIGTERM) ends the walk of the nodes with an error.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace wb {

class GltfLoader {
public:
    // A model of more vertices is refused (its file is someone's mistake or an attack).
    static constexpr size_t kMaxVertices = size_t(1) << 22;

    // nullptr with the reason in `error` when the file is unreadable or has no triangles.
    static std::shared_ptr<Mesh> Load(const std::string& file, std::string& error);
};

}  // namespace wb
