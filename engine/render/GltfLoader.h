// Reads a glTF 2.0 file (.gltf with its buffers, or .glb) as a viewer shows it without
// animation: one Mesh in which every triangle primitive of every mesh node of the default
// scene (the first when none is named) is a submesh, placed by its node's transform (matrix
// or translation, rotation and scale, through the node hierarchy), its morph targets blended
// at their default weights, a skinned primitive posed by its joints. Accessors may be
// sparse, normalised or quantised integers (KHR_mesh_quantization); primitives may come
// without indices or compressed (KHR_draco_mesh_compression), buffer views packed
// (EXT_meshopt_compression). A file that requires any other extension is refused by its
// name.
//
// The file's right-handed axes (front facing +z) are turned into the engine's left-handed
// ones by mirroring z, so the model's front faces a camera that looks along +z; texture v is
// flipped to the engine's bottom-up rows; colours are turned from glTF's linear values into
// the display values the engine's colours are. Missing normals are computed, and tangents
// when the model has uvs.
//
// LoadModel also gives each submesh's look: its material's base colour factor, its base
// colour texture (PNG or JPEG, decoded with the texture reader's checks; an image that
// cannot be decoded is left out) and whether its vertices carry colours.
//
// The file is untrusted (players open their own models): every count, offset and index is
// checked, buffers are read only from regular files of bounded size, compressed data is
// checked before it is decoded, and any failure is returned as an error of one short line. A
// stop requested meanwhile (StopFlag: SIGTERM) ends the walk of the nodes with an error.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/resources/Texture2D.h"

namespace wb {

// How one submesh of a model looks by its file.
struct GltfLook {
    Color baseColor{1, 1, 1, 1};
    std::shared_ptr<Texture2D> baseColorTexture;
    bool vertexColors = false;
    // Whether the file gives this submesh any look of its own (a base colour other than
    // white, a texture or vertex colours).
    bool Authored() const;
};

struct GltfModel {
    std::shared_ptr<Mesh> mesh;
    std::vector<GltfLook> looks;  // one per submesh
};

class GltfLoader {
public:
    // A model of more vertices is refused (its file is someone's mistake or an attack).
    static constexpr size_t kMaxVertices = size_t(1) << 22;
    // Largest file (and each buffer or image file it names) the reader reads.
    static constexpr size_t kMaxFileBytes = size_t(256) << 20;
    // Extensions a file may require.
    static const std::vector<std::string>& KnownExtensions();

    // nullptr with the reason in `error` when the file is unreadable or has no triangles.
    static std::shared_ptr<Mesh> Load(const std::string& file, std::string& error);
    // The mesh and its looks; empty with the reason in `error`.
    static std::optional<GltfModel> LoadModel(const std::string& file, std::string& error);
};

}  // namespace wb
