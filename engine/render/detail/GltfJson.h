// The JSON of a glTF file looked at before tinygltf reads it: a file that requires an
// extension the reader does not know is refused by the extension's name, and the fallback
// buffers of EXT_meshopt_compression (declared without data: their views are unpacked from
// other buffers) are given a placeholder byte, which tinygltf would otherwise refuse or read
// from the .glb's binary chunk; Draco primitives lose the indices accessor they name (it has
// no view, which tinygltf refuses: their indices come from the Draco data).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb::gltf {

// The JSON text of a .glb (its first chunk), or empty if the container is malformed.
std::string_view GlbJson(const std::vector<unsigned char>& bytes);

// Checks the file in `bytes` (.glb when `binary`, else .gltf text) and rewrites it where
// the fallback buffers need it; false with the reason in `error`. A file whose JSON does not
// parse is left to tinygltf, which says why.
bool PrepareJson(std::vector<unsigned char>& bytes, bool binary,
                 const std::vector<std::string>& known, std::string& error);

}  // namespace wb::gltf
