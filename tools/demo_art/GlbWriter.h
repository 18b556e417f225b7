// Writes a mesh as a binary glTF 2.0 file (.glb): one node, one primitive of positions,
// normals and texture coordinates with 32-bit indices. Turned into glTF's right-handed axes
// (z mirrored, winding and texture v turned round), so that reading the file back gives
// the mesh as it was. For sample models, and for tests that hand the program a model file.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace wb {

// The file's bytes.
std::vector<uint8_t> GlbBytes(const Mesh& mesh);
bool WriteGlb(const Mesh& mesh, const std::string& file);

}  // namespace wb
