/*
 * Checks that a mesh can be made into a Bullet shape, reporting the first problem found and
 * leaving why unchanged on success.
 */
#include "engine/physics/TriangleMesh.h"

namespace wb {

bool TriangleMesh::IsValid(std::string& why) const {
    auto fail = [&](const std::string& reason) {
        why = reason;
        return false;
    };
    if (indices.empty()) return fail("the mesh has no triangles");
    if (indices.size() % 3 != 0) return fail("the index count is not a multiple of 3");
    // With 4 positions, index 3 passes and 4 fails.
    for (uint32_t i : indices)
        if (i >= positions.size())
            return fail("index " + std::to_string(i) + " is past the " +
                        std::to_string(positions.size()) + " positions");
    return true;
}

}  // namespace wb
