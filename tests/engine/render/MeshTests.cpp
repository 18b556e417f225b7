// Procedural meshes and glTF reading: outward winding, closed solids of the right volume,
// lathe texture coordinates along the profile, and the file's axes turned into ours.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/render/GltfLoader.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/Primitives.h"
#include "tests/support/Base64.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

constexpr float kPi = 3.14159265f;

// Signed volume; positive when every face winds outwards.
float SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                      &c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return float(v);
}

// Share of triangles whose winding disagrees with their vertex normals.
float WrongWayShare(const Mesh& m) {
    int wrong = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        Vector3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0) ++wrong;
    }
    return float(wrong) / float(m.triangleCount());
}

struct SolidCase {
    PrimitiveType type;
    float volume;  // 0: not a closed solid
    Vector3 size;  // of the bounds
};

TEST(MeshGenerators, PrimitivesWindOutwardsAndHaveTheirSize) {
    const SolidCase cases[] = {
        {PrimitiveType::Sphere, 4.0f / 3 * kPi * 0.125f, {1, 1, 1}},
        {PrimitiveType::Cube, 1, {1, 1, 1}},
        {PrimitiveType::Cylinder, kPi * 0.25f * 2, {1, 2, 1}},
        {PrimitiveType::Capsule, kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f, {1, 2, 1}},
        {PrimitiveType::Cone, kPi * 0.25f / 3, {1, 1, 1}},
        {PrimitiveType::Torus, 2 * kPi * kPi * 0.4f * 0.01f, {1, 0.2f, 1}},
        {PrimitiveType::Quad, 0, {1, 1, 0}},
        {PrimitiveType::Plane, 0, {10, 0, 10}},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(PrimitiveName(c.type));
        auto m = PrimitiveMesh(c.type);
        std::string why;
        ASSERT_TRUE(m->IsValid(why)) << why;
        ASSERT_EQ(m->normals.size(), m->vertexCount());
        ASSERT_EQ(m->uvs.size(), m->vertexCount());
        ASSERT_EQ(m->tangents.size(), m->vertexCount());
        EXPECT_EQ(WrongWayShare(*m), 0.0f);
        if (c.volume > 0) {
            EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * 0.04f);
        }
        Vector3 size = m->bounds().size();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(size[i], c.size[i], 1e-4f);
        for (const Vector4& t : m->tangents) {
            EXPECT_NEAR(glm::length(Vector3(t)), 1.0f, 1e-3f);
            EXPECT_EQ(std::abs(t.w), 1.0f);
        }
    }
}

TEST(MeshGenerators, QuadFacesACameraLookingAlongZ) {
    auto q = MeshGenerators::Quad();
    for (const Vector3& n : q->normals)
        EXPECT_EQ(n, Vector3(0, 0, -1));
    // uv (0, 0) at the bottom left seen from -z, (1, 1) at the top right.
    for (size_t i = 0; i < q->vertexCount(); ++i) {
        EXPECT_EQ(q->uvs[i].x, q->positions[i].x + 0.5f);
        EXPECT_EQ(q->uvs[i].y, q->positions[i].y + 0.5f);
    }
}

TEST(MeshGenerators, LatheRunsVAlongTheProfileByArcLength) {
    // A bottle wall: up 1, then in and up along a 0.25 x 0.5 slope to a neck.
    std::vector<Vector2> profile = {{0.5f, 0}, {0.5f, 1}, {0.25f, 1.5f}};
    const int segments = 12;
    auto m = MeshGenerators::Lathe(profile, segments);
    ASSERT_EQ(m->vertexCount(), profile.size() * (segments + 1));
    float total = 1 + std::sqrt(0.25f * 0.25f + 0.5f * 0.5f);
    const float expectedV[] = {0, 1 / total, 1};
    for (size_t i = 0; i < profile.size(); ++i) {
        for (int j = 0; j <= segments; ++j) {
            const size_t k = i * (segments + 1) + j;
            EXPECT_NEAR(m->uvs[k].y, expectedV[i], 1e-5f);
            EXPECT_NEAR(m->uvs[k].x, float(j) / segments, 1e-6f);
            EXPECT_NEAR(m->positions[k].y, profile[i].y, 1e-6f);
            EXPECT_NEAR(glm::length(Vector2(m->positions[k].x, m->positions[k].z)), profile[i].x,
                        1e-5f);
        }
        // The seam is closed: the last column sits on the first.
        EXPECT_LT(glm::length(m->positions[i * (segments + 1)] -
                              m->positions[i * (segments + 1) + segments]),
                  1e-5f);
    }
    EXPECT_EQ(WrongWayShare(*m), 0.0f);
    // The wall faces outwards: at u = 0 (+x) the lower ring's normal points along +x.
    EXPECT_GT(m->normals[0].x, 0.9f);
}

TEST(MeshGenerators, LatheInnerWallFacesTheAxisAndRepeatedPointsMakeAnEdge) {
    // A cup: outside up, rim, inside down. The rim's corners are given twice.
    std::vector<Vector2> profile = {{0.5f, 0}, {0.5f, 1}, {0.5f, 1},
                                    {0.4f, 1}, {0.4f, 1}, {0.4f, 0.1f}};
    auto m = MeshGenerators::Lathe(profile, 16);
    const int ring = 17;
    EXPECT_GT(m->normals[0].x, 0.99f);          // outer wall at +x faces +x
    EXPECT_GT(m->normals[2 * ring].y, 0.99f);   // the rim faces up
    EXPECT_LT(m->normals[5 * ring].x, -0.99f);  // the inner wall at +x faces the axis
    EXPECT_GT(m->normals[1 * ring].x, 0.99f);   // the outer copy of the corner keeps the wall's
    EXPECT_EQ(WrongWayShare(*m), 0.0f);
}

TEST(MeshGenerators, TooShortProfilesGiveEmptyMeshes) {
    EXPECT_EQ(MeshGenerators::Lathe({{1, 0}}, 8)->vertexCount(), 0u);
    EXPECT_EQ(MeshGenerators::Lathe({{1, 0}, {1, 1}}, 2)->vertexCount(), 0u);
}

// One triangle in glTF's axes (counter-clockwise seen from +z, its front), with uvs.
void WriteTriangleGltf(const std::string& file) {
    // positions (0,0,0) (1,0,0) (0,1,0); uvs (0,0) (1,0) (0,1): 36 + 24 bytes, base64.
    std::vector<float> data = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    std::string bytes(reinterpret_cast<const char*>(data.data()), data.size() * 4);
    std::string b64 = test::Base64(bytes);
    std::ofstream(file) << R"({"asset": {"version": "2.0"}, "scene": 0,
      "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0, "translation": [0, 0, 2]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}}]}],
      "buffers": [{"byteLength": 60, "uri": "data:application/octet-stream;base64,)"
                        << b64 << R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 24}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                     "min": [0, 0, 0], "max": [1, 1, 0]},
                    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"}]})";
}

TEST(GltfLoader, MirrorsZKeepsTheFrontAndFlipsV) {
    std::string dir = test::MakeTempDir();
    WriteTriangleGltf(dir + "/tri.gltf");
    std::string error;
    auto m = GltfLoader::Load(dir + "/tri.gltf", error);
    ASSERT_NE(m, nullptr) << error;
    ASSERT_EQ(m->vertexCount(), 3u);
    EXPECT_EQ(m->positions[0], Vector3(0, 0, -2));  // the node's +2 along z is -2 for us
    EXPECT_EQ(m->positions[1], Vector3(1, 0, -2));
    EXPECT_EQ(m->uvs[0], Vector2(0, 1));
    EXPECT_EQ(m->uvs[2], Vector2(0, 0));
    // Its front faced +z in the file; for us it faces -z, towards a camera looking along +z.
    for (const Vector3& n : m->normals)
        EXPECT_NEAR(n.z, -1.0f, 1e-6f);
    EXPECT_EQ(WrongWayShare(*m), 0.0f);

    EXPECT_EQ(GltfLoader::Load(dir + "/missing.gltf", error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Appended parts keep their own indices (offset by the vertices before them) and the
// bounds take in every part, without a MarkChanged.
TEST(MeshTest, AppendedPartsAreSubmeshesInsideTheBounds) {
    Mesh whole, part;
    part.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    part.indices = {0, 1, 2};
    const Vector3 offsets[] = {{2, -1, 0}, {-3, 4, 5}, {0, 0, -2}};
    for (const Vector3& at : offsets) {
        Mesh moved = part;
        for (Vector3& p : moved.positions)
            p += at;
        whole.AppendSubMesh(moved);
    }
    ASSERT_EQ(whole.subMeshCount(), 3);
    EXPECT_EQ(whole.GetSubMesh(2).indexStart, 6u);
    EXPECT_EQ(whole.indices[6], 6u);
    std::string why;
    EXPECT_TRUE(whole.IsValid(why)) << why;
    const Bounds appended = whole.bounds();
    whole.RecalculateBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(appended.min()[axis], whole.bounds().min()[axis]) << axis;
        EXPECT_FLOAT_EQ(appended.max()[axis], whole.bounds().max()[axis]) << axis;
    }
}

}  // namespace
}  // namespace wb
