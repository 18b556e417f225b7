// Reads the meshes of a glTF 2.0 file (.gltf with its buffers, or .glb) into one Mesh: every
// primitive of every mesh node of the default scene becomes a submesh, placed by its node's
// transform. The file's right-handed axes (front facing +z) are turned into the engine's
// left-handed ones by mirroring z, so the model's front faces a camera that looks along +z;
// texture v is flipped to the engine's bottom-up rows. Missing normals are computed, and
// tangents are computed when the model has uvs.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace wb {

class GltfLoader {
public:
    // nullptr with the reason in *error when the file is unreadable or has no triangles.
    static std::shared_ptr<Mesh> Load(const std::string& file, std::string* error);
};

}  // namespace wb
