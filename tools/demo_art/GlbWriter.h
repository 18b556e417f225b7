// Writes a mesh as a binary glTF 2.0 file (.glb): positions (with their bounds), normals,
// texture coordinates and vertex colours where the mesh has them, 32-bit indices, one
// primitive per submesh, and optionally a material (a base colour and a PNG texture) that
// every primitive uses. Turned into glTF's right-handed axes (z mirrored, winding and
// texture v turned round) and its linear colours, so that reading the file back gives the
// mesh as it was. For sample models, and for tests that hand the program a model file.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace wb {

class GltfBuilder;

// A material for GlbBytes: colours as the engine shows them.
struct GlbMaterial {
    Color baseColor{1, 1, 1, 1};
    std::vector<uint8_t> image;          // the base colour texture's file, none when empty
    std::string mimeType = "image/png";  // or "image/jpeg"
};

// A mesh's streams in glTF's axes: three floats a position and a normal, two a uv, the
// triangles wound as glTF winds them.
struct GltfArrays {
    std::vector<float> positions, normals, uvs;
    std::vector<uint32_t> indices;
};
GltfArrays FileArrays(const Mesh& mesh);

// The mesh's vertices, indices and primitives added to `b` as one more mesh (and its
// material as one more material); the new mesh's index.
int AddMesh(GltfBuilder& b, const Mesh& mesh, const GlbMaterial* material = nullptr);
// The file's bytes.
std::vector<uint8_t> GlbBytes(const Mesh& mesh, const GlbMaterial* material = nullptr);
bool WriteGlb(const Mesh& mesh, const std::string& file);
bool WriteFile(const std::vector<uint8_t>& bytes, const std::string& file);

// The engine's display colour value as glTF's linear one.
float DisplayToLinear(float display);

}  // namespace wb
