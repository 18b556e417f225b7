// Triangle mesh data kept on the CPU: positions, normals, texture coordinates, tangents,
// vertex colours, indices split into submeshes (one per material slot), and bounds.
//
// Front faces wind clockwise seen from outside, so that cross(b - a, c - a) of a triangle
// (a, b, c) is its outward normal in the engine's left-handed world. A renderer keeps its
// own GPU copy and refreshes it when revision() changes; call MarkChanged() after editing
// the arrays directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace wb {

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;    // empty or one per position
    std::vector<Vector2> uvs;        // empty or one per position
    std::vector<Vector4> tangents;   // empty or one per position; w is the bitangent sign
    std::vector<Color> colors;       // empty or one per position
    std::vector<uint32_t> indices;   // three per triangle
    std::vector<SubMesh> submeshes;  // empty means one submesh of every index

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    int subMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
    // Submesh `i`, or the whole index list when there are no explicit submeshes.
    SubMesh GetSubMesh(int i) const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: area-weighted average of the faces around each vertex. Both skip
    // triangles with an index out of range.
    void RecalculateNormals();
    // Tangents along +u from positions, normals and uvs (needs both).
    void RecalculateTangents();

    // Appends `other` as one more submesh, its indices offset by the current vertex count;
    // the bounds grow to take in its vertices (in time of its size, not the whole mesh's).
    void AppendSubMesh(const Mesh& other);
    // Every attribute array empty or as long as `positions`, and every index in range.
    bool IsValid(std::string& why) const;

    uint64_t revision() const { return revision_; }
    // Recomputes the bounds and bumps the revision, so renderers upload again.
    void MarkChanged();

private:
    bool TriangleInRange(size_t firstIndex) const;
    Bounds bounds_;
    uint64_t revision_ = 1;
};

}  // namespace wb
