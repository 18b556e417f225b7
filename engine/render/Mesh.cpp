/*
 * Builds the derived data of a triangle mesh (bounds, normals, tangents), joins meshes and checks
 * their arrays. Normals must be current before tangents are computed, because each tangent is made
 * perpendicular to its vertex normal. The recalculating methods leave the revision alone; only
 * appending and MarkChanged raise it, so a caller that edits arrays or recomputes attributes
 * finishes with MarkChanged.
 */
#include "engine/render/Mesh.h"

namespace wb {

// Without explicit submeshes any `i` yields the whole index list; with them, an `i` outside the
// list yields a zero range, which covers no indices.
SubMesh Mesh::GetSubMesh(int i) const {
    if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    if (i < 0 || i >= static_cast<int>(submeshes.size())) return {};
    return submeshes[i];
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Seeded from a vertex rather than zero, so a mesh spanning x 5 to 7 does not get a box
    // reaching back to the origin.
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_.SetMinMax(lo, hi);
}

// The caller guarantees that t + 2 is a valid place in `indices`; only the vertex numbers are
// tested here.
bool Mesh::TriangleInRange(size_t t) const {
    size_t n = positions.size();
    return indices[t] < n && indices[t + 1] < n && indices[t + 2] < n;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!TriangleInRange(t)) continue;  // IsValid names it; nothing is written out of range
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Left unnormalised on purpose: its length is twice the triangle's area, which gives the
        // weighting when the sums are normalised below.
        Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        float len = glm::length(n);
        // Vertices with no usable face, or whose faces cancel out, get an up vector instead of a
        // division by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
}

void Mesh::RecalculateTangents() {
    // On a mismatch the existing tangents stay as they were.
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return;
    std::vector<Vector3> tan(positions.size(), Vector3(0)), bit(positions.size(), Vector3(0));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!TriangleInRange(t)) continue;
        uint32_t i[3] = {indices[t], indices[t + 1], indices[t + 2]};
        Vector3 e1 = positions[i[1]] - positions[i[0]], e2 = positions[i[2]] - positions[i[0]];
        Vector2 d1 = uvs[i[1]] - uvs[i[0]], d2 = uvs[i[2]] - uvs[i[0]];
        float det = d1.x * d2.y - d2.x * d1.y;
        // A triangle whose uvs collapse to a line or point has no u direction, and dividing by its
        // determinant would blow up.
        if (std::abs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
        Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (uint32_t k : i) {
            tan[k] += sdir;
            bit[k] += tdir;
        }
    }
    tangents.resize(positions.size());
    for (size_t v = 0; v < positions.size(); ++v) {
        const Vector3& n = normals[v];
        // Removes the part along the normal, since the averaged u direction need not lie in the
        // vertex's tangent plane.
        Vector3 t = tan[v] - n * glm::dot(n, tan[v]);
        float len = glm::length(t);
        if (len < 1e-12f) {
            // No usable uv gradient: any direction at right angles to the normal.
            t = std::abs(n.x) < 0.9f ? glm::cross(n, Vector3(1, 0, 0))
                                     : glm::cross(n, Vector3(0, 1, 0));
            len = glm::length(t);
        }
        t /= len;
        // With normal (0,0,1) and bitangent +y, tangent +x gives w = 1; mirrored u turns the
        // tangent to -x and w to -1.
        float w = glm::dot(glm::cross(n, t), bit[v]) < 0 ? -1.0f : 1.0f;
        tangents[v] = Vector4(t, w);
    }
}

void Mesh::AppendSubMesh(const Mesh& other) {
    // Makes the implicit whole-mesh submesh explicit first; otherwise the earlier indices would
    // belong to no submesh once the new one is added.
    if (submeshes.empty() && !indices.empty())
        submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    auto base = static_cast<uint32_t>(positions.size());
    // Keeps each attribute empty or full length: 4 vertices without uvs joined to 3 with them give
    // 4 zero uvs, then the 3.
    auto extend = [&](auto& mine, const auto& theirs, auto fill) {
        if (mine.empty() && theirs.empty()) return;
        mine.resize(base, fill);
        if (theirs.empty())
            mine.resize(base + other.positions.size(), fill);
        else
            mine.insert(mine.end(), theirs.begin(), theirs.end());
    };
    extend(normals, other.normals, Vector3(0, 1, 0));
    extend(uvs, other.uvs, Vector2(0));
    extend(tangents, other.tangents, Vector4(1, 0, 0, 1));
    extend(colors, other.colors, Color(1, 1, 1, 1));
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    // Taken before the indices are added, so the start is the old count: 6 indices plus 3 give {6,
    // 3}.
    SubMesh s{static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(other.indices.size())};
    for (uint32_t i : other.indices)
        indices.push_back(i + base);
    submeshes.push_back(s);
    // The bounds grow by the part's vertices alone: a rescan of the whole mesh at every part
    // made a model of many nodes take time in the square of their count.
    if (!other.positions.empty()) {
        Vector3 lo = other.positions[0], hi = lo;
        for (const Vector3& p : other.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        if (base == 0)
            bounds_.SetMinMax(lo, hi);
        else
            bounds_.SetMinMax(glm::min(bounds_.min(), lo), glm::max(bounds_.max(), hi));
    }
    ++revision_;
}

bool Mesh::IsValid(std::string& why) const {
    auto fail = [&](const std::string& w) {
        why = w;
        return false;
    };
    size_t n = positions.size();
    if (!normals.empty() && normals.size() != n)
        return fail("normals and positions differ in count");
    if (!uvs.empty() && uvs.size() != n) return fail("uvs and positions differ in count");
    if (!tangents.empty() && tangents.size() != n)
        return fail("tangents and positions differ in count");
    if (!colors.empty() && colors.size() != n) return fail("colors and positions differ in count");
    if (indices.size() % 3 != 0) return fail("index count is not a multiple of three");
    for (uint32_t i : indices)
        if (i >= n) return fail("index " + std::to_string(i) + " out of range");
    // The sum is widened first, as a 32-bit start plus count could wrap round to a small number
    // and pass.
    for (const SubMesh& s : submeshes)
        if (size_t(s.indexStart) + s.indexCount > indices.size())
            return fail("submesh out of range");
    return true;
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++revision_;
}

}  // namespace wb
