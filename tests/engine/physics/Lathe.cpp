/*
 * Builds meshes of revolution in two passes: Lathe first lays down one ring of `segments` vertices
 * per profile point, then joins neighbouring rings with two triangles per quad. BowlMesh supplies
 * a parabolic profile and leaves the rest to Lathe.
 */
#include "tests/engine/physics/Lathe.h"

#include <cmath>

namespace wb::test {

TriangleMesh Lathe(const std::vector<Vector2>& profile, int segments) {
    TriangleMesh mesh;
    for (const Vector2& p : profile)
        for (int j = 0; j < segments; ++j) {
            float a = 2.0f * glm::pi<float>() * j / segments;
            mesh.positions.emplace_back(p.x * std::cos(a), p.y, p.x * std::sin(a));
        }
    // The modulo closes the ring: with 32 segments, j = 32 gives vertex 0 of the same ring, so the
    // seam shares its vertices.
    auto at = [&](size_t ring, int j) {
        return static_cast<uint32_t>(ring * segments + (j % segments));
    };
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        const auto& P = mesh.positions;
        if (glm::length(glm::cross(P[b] - P[a], P[c] - P[a])) < 1e-8f) return;  // pole
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    // Written as i + 1 because size() - 1 would wrap round on an empty profile.
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            add(at(i, j), at(i + 1, j), at(i, j + 1));
            add(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
        }
    return mesh;
}

TriangleMesh BowlMesh(float radius, float depth, int segments) {
    std::vector<Vector2> profile;
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        profile.emplace_back(radius * t, depth * t * t);  // a parabola through the rim
    }
    return Lathe(profile, segments);
}

}  // namespace wb::test
