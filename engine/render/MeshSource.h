// Meshes named in data files, for MeshFilter's "mesh" field and any other mesh field:
//   {"primitive": "sphere"}                  the shared primitive mesh (see Primitives.h);
//       with "radius", "height", "size" ([x, y, z] or [x, y]), "majorRadius",
//       "minorRadius" or "segments" a new mesh of that shape
//   {"lathe": [[radius, height], ...], "segments": 32}   a solid of revolution
//   "Models/Bottle.gltf"                     an artist's model (.gltf or .glb; without an
//       ending .gltf, then .glb is tried), loaded once and shared like other resources
//   null                                     no mesh
#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

namespace wb {

template <>
struct ResourceTraits<Mesh> {
    static constexpr const char* kind = "mesh";
    static std::shared_ptr<Mesh> Load(const std::string& base, std::string& error);
};

// nullptr with the reason in `error` for a malformed value (null gives nullptr, no error).
std::shared_ptr<Mesh> MeshFromValue(const Value& v, std::string& error);

bool ReadValue(const Value& v, std::shared_ptr<Mesh>& out, FieldContext& ctx, std::string& err);

}  // namespace wb
