// Compressed glTF data: buffer views packed by EXT_meshopt_compression, unpacked in place
// (each such view then reads from a buffer of its own), and primitives packed by
// KHR_draco_mesh_compression, decoded into their attributes and indices. Both are checked
// before the decoders see them (sizes, strides, modes), since the file may be hostile.
#pragma once

#include <tiny_gltf.h>

#include <map>
#include <string>
#include <vector>

namespace wb::gltf {

// Every view with EXT_meshopt_compression decoded; false with the reason in `error` for
// one that cannot be.
bool DecodeMeshoptViews(tinygltf::Model& model, std::string& error);

// A Draco primitive's content: its indices and each attribute the extension maps, as
// `width` floats a vertex (integers normalised where the accessor says so).
struct DracoPrimitive {
    size_t vertices = 0;
    std::vector<uint32_t> indices;
    std::map<std::string, std::vector<float>> attributes;  // by glTF attribute name
    int Width(const std::string& name) const;
};

// Whether `prim` is Draco compressed.
bool IsDraco(const tinygltf::Primitive& prim);
// Decodes `prim`'s Draco data; false with the reason in `error`.
bool DecodeDraco(const tinygltf::Model& model, const tinygltf::Primitive& prim, DracoPrimitive& out,
                 std::string& error);

}  // namespace wb::gltf
