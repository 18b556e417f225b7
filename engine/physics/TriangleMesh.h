// Triangles for a mesh collider, free of any renderer type: positions in the object's local
// space and three indices per triangle. A renderer's mesh is turned into one of these when
// a mesh collider takes its shape from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace wb {

struct TriangleMesh {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;  // three per triangle

    size_t TriangleCount() const { return indices.size() / 3; }
    // True when there is at least one triangle and every index names a position;
    // otherwise `why` tells what is wrong.
    bool IsValid(std::string& why) const;
};

}  // namespace wb
