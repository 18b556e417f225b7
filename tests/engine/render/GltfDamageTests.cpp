// glTF files a player may hand the program, damaged or hostile: each is refused with a reason
// (or read as far as it is sound) without writing out of bounds, throwing, or walking for ever.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/StopFlag.h"
#include "engine/render/GltfLoader.h"
#include "tests/support/Base64.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

using nlohmann::json;
using test::Base64;

// A sound indexed triangle: positions (36 bytes) then three 16-bit indices (6 bytes).
json Triangle(uint16_t i0 = 0, uint16_t i1 = 1, uint16_t i2 = 2) {
    // The views below state these sizes as plain numbers, and only the buffer's byteLength follows
    // the data. Changing either array means changing the view offsets, lengths and counts as well.
    float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    uint16_t idx[3] = {i0, i1, i2};
    // The length is passed explicitly because the floats contain zero bytes, which would end a C
    // string early.
    std::string bytes(reinterpret_cast<const char*>(p), sizeof(p));
    bytes.append(reinterpret_cast<const char*>(idx), sizeof(idx));
    // nlohmann::json turns a list of string-keyed pairs into an object and other lists into
    // arrays, so the extra braces around a lone scene, node or mesh make it an array of one.
    return {{"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes", {{{"mesh", 0}}}},
            {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}},
            {"buffers",
             {{{"byteLength", bytes.size()},
               {"uri", "data:application/octet-stream;base64," + Base64(bytes)}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}}},
            {"accessors",
             {{{"bufferView", 0},
               {"componentType", 5126},
               {"count", 3},
               {"type", "VEC3"},
               {"min", {0, 0, 0}},
               {"max", {1, 1, 0}}},
              {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}}};
}

// One way to spoil a sound file: `apply` edits the JSON in place or replaces it, and `what` names
// the case when an expectation fails.
struct Damage {
    const char* what;
    std::function<void(json&)> apply;
};

TEST(GltfDamage, EachDamagedFileIsRefusedWithAReason) {
    // The wrapping offsets are chosen to look harmless after overflow: 2^64 - 8 plus the 36 bytes
    // of positions comes to 28, inside the view. Four 16-bit indices need 8 bytes where the view
    // has 6, and a stride of 4 is less than the 12 bytes of a VEC3. Reading /dev/zero to its end
    // would never finish.
    const Damage cases[] = {
        {"an index past the vertices", [](json& g) { g = Triangle(0, 1, 7); }},
        {"an accessor offset that wraps around",
         [](json& g) { g["accessors"][0]["byteOffset"] = uint64_t(-8); }},
        {"a view offset that wraps around",
         [](json& g) { g["bufferViews"][0]["byteOffset"] = uint64_t(-4); }},
        {"a huge count", [](json& g) { g["accessors"][0]["count"] = uint64_t(4000000000u); }},
        {"a count past its view", [](json& g) { g["accessors"][1]["count"] = 4; }},
        {"a stride shorter than an element",
         [](json& g) { g["bufferViews"][0]["byteStride"] = 4; }},
        {"a buffer that is a device", [](json& g) { g["buffers"][0]["uri"] = "/dev/zero"; }},
        {"a buffer file that is not there",
         [](json& g) { g["buffers"][0]["uri"] = "no-such-buffer.bin"; }},
        {"a mesh index past the meshes", [](json& g) { g["nodes"][0]["mesh"] = 5; }},
    };
    std::string dir = test::MakeTempDir();
    for (const Damage& d : cases) {
        // Each case starts from a fresh sound triangle, so its one change is the only reason to
        // refuse it.
        json g = Triangle();
        d.apply(g);
        std::string file = dir + "/damaged.gltf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load opens it.
        std::ofstream(file) << g.dump();
        // Declared inside the loop so that a reason left by an earlier case cannot pass for this
        // one's.
        std::string error;
        EXPECT_EQ(GltfLoader::Load(file, error), nullptr) << d.what;
        EXPECT_FALSE(error.empty()) << d.what;
    }
}

TEST(GltfDamage, DeepNestingIsRefusedBeforeParsing) {
    std::string dir = test::MakeTempDir();
    // The brackets balance, so the JSON is well formed and its depth is what has to be caught.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    std::ofstream(dir + "/deep.gltf")
        << R"({"asset": {"version": "2.0"}, "extras": )" << deep << "}";
    std::string error;
    EXPECT_EQ(GltfLoader::Load(dir + "/deep.gltf", error), nullptr);
    // The file has no scene or mesh either, so a null result alone would not show that depth was
    // the reason.
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

// Nodes listed under themselves or under many parents: each is placed once, so a chain in
// which every node lists the next one twice (2^40 paths) reads as one triangle, at once.
TEST(GltfDamage, NodesListedTwiceOrUnderThemselvesAreVisitedOnce) {
    json g = Triangle();
    // The scene from Triangle() still names node 0 as its root, which is where the new chain
    // begins.
    g["nodes"] = json::array();
    for (int i = 0; i < 40; ++i)
        g["nodes"].push_back({{"children", {i + 1, i + 1, i}}});
    // Node 40 holds the only mesh and lists itself and node 0, closing the whole chain into a
    // loop.
    g["nodes"].push_back({{"mesh", 0}, {"children", {40, 0}}});
    std::string file = test::MakeTempDir() + "/cycle.gltf";
    std::ofstream(file) << g.dump();
    std::string error;
    auto mesh = GltfLoader::Load(file, error);
    ASSERT_NE(mesh, nullptr) << error;
    // A second visit to node 40 would add the triangle again and give 6 vertices.
    EXPECT_EQ(mesh->vertexCount(), 3u);
    EXPECT_EQ(mesh->subMeshCount(), 1);
}

// Many nodes placing one mesh: every one is a submesh where its node puts it, and the
// bounds take them all in; a stop asked for (SIGTERM) ends the walk with a reason.
TEST(GltfDamage, ManyNodesAreEachPlacedAndAStopEndsTheWalk) {
    json g = Triangle();
    g["nodes"] = json::array();
    g["scenes"][0]["nodes"] = json::array();
    for (int i = 0; i < 2000; ++i) {
        g["nodes"].push_back({{"mesh", 0}, {"translation", {i % 50, i / 50, 0}}});
        g["scenes"][0]["nodes"].push_back(i);
    }
    std::string file = test::MakeTempDir() + "/many.gltf";
    std::ofstream(file) << g.dump();
    std::string error;
    auto mesh = GltfLoader::Load(file, error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->subMeshCount(), 2000);
    EXPECT_EQ(mesh->bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(50, 40, 0));  // the last triangle's far corner

    StopFlag::Raise(SIGTERM);
    EXPECT_EQ(GltfLoader::Load(file, error), nullptr);
    StopFlag::Clear();
    EXPECT_NE(error.find("asked to stop"), std::string::npos) << error;
}

// The control for the cases above: if the undamaged triangle failed to load, their refusals would
// prove nothing.
TEST(GltfDamage, TheSoundTriangleStillReads) {
    std::string file = test::MakeTempDir() + "/tri.gltf";
    std::ofstream(file) << Triangle().dump();
    std::string error;
    auto mesh = GltfLoader::Load(file, error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->triangleCount(), 1u);
    // The file gives no normals, so these three come from the loader.
    EXPECT_EQ(mesh->normals.size(), 3u);
}

TEST(MeshDamage, NormalsAndTangentsSkipTrianglesOutOfRange) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.uvs = {{0, 0}, {1, 0}, {0, 1}};
    // The second triangle shares corners 0 and 1 with the sound one, so using it would read far
    // past the three positions and disturb normals that are checked below.
    m.indices = {0, 1, 2, 0, 1, 900000};
    m.RecalculateNormals();
    m.RecalculateTangents();
    ASSERT_EQ(m.normals.size(), 3u);
    EXPECT_NEAR(std::abs(m.normals[0].z), 1.0f, 1e-6f);  // the sound triangle's normal
    std::string why;
    // Skipping the bad triangle does not repair the mesh: IsValid must still refuse it and name
    // the index.
    EXPECT_FALSE(m.IsValid(why));
    EXPECT_NE(why.find("900000"), std::string::npos);
}

}  // namespace
}  // namespace wb
