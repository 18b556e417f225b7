/*
 * Builds indexed triangle meshes in two ways. Round shapes describe an outline as (radius, height)
 * points and hand it to Lathe, which derives normals and texture coordinates per point and sweeps
 * the outline around y. Flat shapes add separate four-vertex faces through AddFace. A mesh with
 * geometry then goes through Finish, since tangents need the final positions, normals and uvs;
 * Sphere changes normals after Lathe and so calls it again, while the other round shapes only
 * replace the name.
 */
#include "engine/render/MeshGenerators.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

constexpr float kPi = 3.14159265358979f;

// Outward normal of each profile stretch in the (radius, height) plane; zero for a
// stretch of no length (a repeated point, which makes a sharp edge).
std::vector<Vector2> StretchNormals(const std::vector<Vector2>& p) {
    // There is one stretch fewer than points, and size() - 1 would wrap around for an empty
    // profile; Lathe checks for two points first.
    std::vector<Vector2> n(p.size() - 1, Vector2(0));
    for (size_t k = 0; k + 1 < p.size(); ++k) {
        Vector2 d = p[k + 1] - p[k];
        float len = glm::length(d);
        // Turns the direction a quarter clockwise: an upward stretch (0, 2) gives (1, 0), away
        // from the axis.
        if (len > 1e-7f) n[k] = Vector2(d.y, -d.x) / len;
    }
    return n;
}

std::vector<Vector2> PointNormals(const std::vector<Vector2>& p) {
    std::vector<Vector2> stretch = StretchNormals(p);
    std::vector<Vector2> out(p.size());
    for (size_t k = 0; k < p.size(); ++k) {
        // Averages the stretches on both sides. Between repeated points the stretch is zero, so
        // each twin keeps the normal of its own side: in Cylinder the two (radius, -h) points get
        // (0, -1) and (1, 0).
        Vector2 sum(0);
        if (k > 0) sum += stretch[k - 1];
        if (k < stretch.size()) sum += stretch[k];
        float len = glm::length(sum);
        // Opposite normals cancel where a profile doubles back; the fallback keeps normalize in
        // Lathe from dividing by zero.
        out[k] = len > 1e-7f ? sum / len : Vector2(0, 1);
    }
    return out;
}

std::vector<float> ArcLengthV(const std::vector<Vector2>& p) {
    std::vector<float> v(p.size(), 0.0f);
    for (size_t k = 1; k < p.size(); ++k)
        v[k] = v[k - 1] + glm::length(p[k] - p[k - 1]);
    float total = v.back();
    for (float& x : v)
        x = total > 0 ? x / total : 0;
    return v;
}

// Drops triangles without area. A ring at radius 0 collapses to one point, which flattens one of
// the two triangles in each quad beside it.
void AddTriangleIfSolid(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    Vector3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, n) > 1e-14f) m.indices.insert(m.indices.end(), {a, b, c});
}

std::vector<Vector2> Arc(Vector2 centre, float radius, float fromRad, float toRad, int steps) {
    std::vector<Vector2> out;
    for (int i = 0; i <= steps; ++i) {
        float t = fromRad + (toRad - fromRad) * float(i) / float(steps);
        out.push_back(centre + radius * Vector2(std::cos(t), std::sin(t)));
    }
    return out;
}

void Finish(Mesh& m, const char* name) {
    m.name = name;
    m.RecalculateTangents();
    m.MarkChanged();
}

}  // namespace

std::shared_ptr<Mesh> MeshGenerators::Lathe(const std::vector<Vector2>& profileIn, int segments) {
    auto mesh = std::make_shared<Mesh>();
    if (profileIn.size() < 2 || segments < 3) {
        mesh->name = "Lathe";
        return mesh;
    }
    std::vector<Vector2> profile = profileIn;
    for (Vector2& p : profile)
        p.x = std::max(0.0f, p.x);
    std::vector<Vector2> normals2 = PointNormals(profile);
    std::vector<float> v = ArcLengthV(profile);
    Mesh& m = *mesh;
    const int ring = segments + 1;  // the seam column is duplicated for the uv wrap
    for (size_t i = 0; i < profile.size(); ++i) {
        for (int j = 0; j < ring; ++j) {
            float u = float(j) / float(segments);
            float c = std::cos(2 * kPi * u), s = std::sin(2 * kPi * u);
            m.positions.push_back({profile[i].x * c, profile[i].y, profile[i].x * s});
            m.normals.push_back(
                glm::normalize(Vector3(normals2[i].x * c, normals2[i].y, normals2[i].x * s)));
            m.uvs.push_back({u, v[i]});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // Vertices lie ring by ring: with 32 segments a ring holds 33, so i = 1, j = 2 gives
            // p00 = 35 and p10 = 68.
            uint32_t p00 = uint32_t(i * ring + j), p01 = p00 + 1;
            uint32_t p10 = uint32_t((i + 1) * ring + j), p11 = p10 + 1;
            AddTriangleIfSolid(m, p00, p10, p01);
            AddTriangleIfSolid(m, p01, p10, p11);
        }
    }
    Finish(m, "Lathe");
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerators::Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    auto mesh = Lathe(Arc({0, 0}, radius, -kPi / 2, kPi / 2, rings), segments);
    // The direction from the centre is the exact normal, where Lathe's come from straight
    // stretches and lean at the poles. A vertex at the centre, as with radius 0, has no direction
    // and is skipped.
    for (size_t i = 0; i < mesh->positions.size(); ++i)
        if (glm::length(mesh->positions[i]) > 0)
            mesh->normals[i] = glm::normalize(mesh->positions[i]);
    // Needed again because the tangents made in Lathe belong to the old normals.
    Finish(*mesh, "Sphere");
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerators::Cylinder(float radius, float height, int segments) {
    float h = height / 2;
    auto mesh =
        Lathe({{0, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}}, segments);
    mesh->name = "Cylinder";
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerators::Capsule(float radius, float height, int segments) {
    // With the defaults, 1 - 0.5 puts each arc's centre 0.5 from the middle. A height under twice
    // the radius gives 0, and so a full sphere taller than that height.
    float straight = std::max(0.0f, height / 2 - radius);
    std::vector<Vector2> profile = Arc({0, -straight}, radius, -kPi / 2, 0, 8);
    std::vector<Vector2> top = Arc({0, straight}, radius, 0, kPi / 2, 8);
    profile.insert(profile.end(), top.begin(), top.end());
    auto mesh = Lathe(profile, segments);
    mesh->name = "Capsule";
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerators::Cone(float radius, float height, int segments) {
    float h = height / 2;
    auto mesh = Lathe({{0, -h}, {radius, -h}, {radius, -h}, {0, h}}, segments);
    mesh->name = "Cone";
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerators::Torus(float majorRadius, float minorRadius, int segments,
                                            int sides) {
    // Starts at the tube's inner side and runs by way of the bottom, so normals point out of the
    // tube; the opposite direction would turn it inside out.
    auto mesh = Lathe(Arc({majorRadius, 0}, minorRadius, -kPi, kPi, std::max(sides, 3)), segments);
    mesh->name = "Torus";
    return mesh;
}

namespace {
// One flat face: `n` its outward normal, `u` and `v` the directions in which the texture's
// u and v grow seen from outside; `half` the half-sizes along u and v; `offset` of the face.
void AddFace(Mesh& m, Vector3 n, Vector3 u, Vector3 v, Vector2 half, Vector3 offset) {
    auto base = static_cast<uint32_t>(m.positions.size());
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& c : corners) {
        m.positions.push_back(offset + u * ((c.x * 2 - 1) * half.x) + v * ((c.y * 2 - 1) * half.y));
        m.normals.push_back(n);
        m.uvs.push_back(c);
    }
    // Bottom-left, top-left, top-right winds clockwise seen from outside.
    m.indices.insert(m.indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
}
}  // namespace

std::shared_ptr<Mesh> MeshGenerators::Box(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    struct Face {
        Vector3 n, v;
    };
    const Face faces[6] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                           {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}},
                           {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        Vector3 u = glm::cross(f.n, f.v);
        Vector3 au = glm::abs(u), av = glm::abs(f.v), an = glm::abs(f.n);
        // Each direction has one non-zero component, so the dot product with its absolute value
        // picks that axis's half-size without a sign: for size (4, 2, 6) the +x face gets 3 along
        // z, 1 along y and offset 2.
        AddFace(*mesh, f.n, u, f.v, {glm::dot(au, h), glm::dot(av, h)}, f.n * glm::dot(an, h));
    }
    Finish(*mesh, "Cube");
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerators::Quad(const Vector2& size) {
    auto mesh = std::make_shared<Mesh>();
    AddFace(*mesh, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, size * 0.5f, Vec3::zero);
    // The quad's vertex order: lower left, upper right, lower right, upper left (what code
    // that rewrites a quad's texture coordinates by index expects).
    std::swap(mesh->positions[1], mesh->positions[2]);
    std::swap(mesh->uvs[1], mesh->uvs[2]);
    // Follows the swap: 0 3 2, 0 2 1 becomes 0 3 1, 0 1 2, the same two triangles. The four
    // normals are equal and need no swap.
    for (uint32_t& i : mesh->indices)
        i = i == 1 ? 2 : (i == 2 ? 1 : i);
    Finish(*mesh, "Quad");
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerators::Plane(const Vector2& size) {
    auto mesh = std::make_shared<Mesh>();
    AddFace(*mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, size * 0.5f, Vec3::zero);
    Finish(*mesh, "Plane");
    return mesh;
}

}  // namespace wb
