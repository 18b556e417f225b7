// Models written every way the glTF format allows, read as a viewer shows them: each sample
// model (sparse accessors, morph weights, a skin, quantised, Draco and meshopt compressed,
// textured, vertex coloured, several scenes, without indices) gives the extent, triangles
// and colour it should; what the reader cannot honour is refused by name, in one short line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "demos/UserModel.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/MeshGenerators.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/SceneHarness.h"
#include "tools/demo_art/GlbWriter.h"
#include "tools/demo_art/GltfBuilder.h"
#include "tools/demo_art/SampleModels.h"

namespace wb::test {
namespace {

class ModelFileTest : public ::testing::Test {
protected:
    SceneHarness h;
    std::string dir = MakeTempDir("wb-model-files");
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteFile(bytes, dir + "/" + name);
        return dir + "/" + name;
    }
    std::string Write(const std::string& name, const std::string& text) {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

// The colour a submesh shows: base colour times its texture (its middle) times its vertex
// colour (the first vertex's).
Color Shown(const GltfModel& m, size_t submesh) {
    const GltfLook& look = m.looks[submesh];
    Color c = look.baseColor;
    if (look.baseColorTexture) {
        const Texture2D& t = *look.baseColorTexture;
        const Color texel = t.GetPixel(t.width() / 2, t.height() / 2);
        c = Color(c.r * texel.r, c.g * texel.g, c.b * texel.b, c.a * texel.a);
    }
    if (!m.mesh->colors.empty()) {
        const Color v = m.mesh->colors[0];
        c = Color(c.r * v.r, c.g * v.g, c.b * v.b, c.a * v.a);
    }
    return c;
}

// Triangles wound against their vertices' normals (drawn as their back, the cap's colour).
size_t InsideOut(const Mesh& m) {
    size_t wrong = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const Vector3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        wrong += glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0;
    }
    return wrong;
}

TEST_F(ModelFileTest, EverySampleIsReadAsAViewerShowsIt) {
    const auto samples = SampleModels();
    ASSERT_GE(samples.size(), 12u);
    for (const SampleModel& sample : samples) {
        SCOPED_TRACE(sample.name);
        ASSERT_FALSE(sample.bytes.empty());
        std::string error;
        auto model = UserModel::ReadModel(Write(sample.name, sample.bytes), &error);
        ASSERT_TRUE(model) << error;
        const Vector3 size = model->mesh->bounds().size();
        EXPECT_NEAR(size.x, sample.size.x, 0.01f);
        EXPECT_NEAR(size.y, sample.size.y, 0.01f);
        EXPECT_NEAR(size.z, sample.size.z, 0.01f);
        EXPECT_EQ(model->mesh->triangleCount(), sample.triangles);
        ASSERT_EQ(model->looks.size(), size_t(model->mesh->subMeshCount()));
        const Color shown = Shown(*model, 0);
        const bool own = sample.color != Color(1, 1, 1, 1);
        EXPECT_EQ(model->looks[0].Authored(), own);
        EXPECT_NEAR(shown.r, sample.color.r, 0.03f);
        EXPECT_NEAR(shown.g, sample.color.g, 0.03f);
        EXPECT_NEAR(shown.b, sample.color.b, 0.03f);
        for (const Vector3& n : model->mesh->normals)
            ASSERT_NEAR(glm::length(n), 1, 1e-3f);
        EXPECT_EQ(InsideOut(*model->mesh), 0u) << "triangles facing against their normals";
    }
}

// Where the reader's choices show beyond the extent: the skin bends the bar's top over to
// the left about its joint and ignores the skinned node's own translation; the default scene
// is the second one; a quantised box's normals come out as unit axes.
TEST_F(ModelFileTest, SkinsScenesAndQuantisedNormalsLandWhereTheyShould) {
    std::string error;
    auto skin = GltfLoader::LoadModel(Write("skin.glb", FindSampleModel("skin.glb").bytes), error);
    ASSERT_TRUE(skin) << error;
    EXPECT_NEAR(skin->mesh->bounds().min().x, -1.0f, 0.01f) << "bent over, not moved by 5";
    EXPECT_NEAR(skin->mesh->bounds().max().y, 1.1f, 0.01f);

    auto scenes = GltfLoader::LoadModel(Write("s.glb", FindSampleModel("scenes.glb").bytes), error);
    ASSERT_TRUE(scenes) << error;
    EXPECT_NEAR(scenes->mesh->bounds().center.y, 2, 0.01f) << "under the matrix's parent";

    auto q = GltfLoader::LoadModel(Write("q.glb", FindSampleModel("quantized.glb").bytes), error);
    ASSERT_TRUE(q) << error;
    for (const Vector3& n : q->mesh->normals)
        EXPECT_NEAR(std::max({std::abs(n.x), std::abs(n.y), std::abs(n.z)}), 1, 1e-3f);
}

// A sparse accessor's substitutions apply in morph targets too, and a node's weights win
// over its mesh's.
TEST_F(ModelFileTest, NodeWeightsWinAndSparseTargetsApply) {
    const Mesh box = *MeshGenerators::Box(Vec3::one);
    GltfBuilder b;
    AddMesh(b, box);
    b.OneNode();
    std::vector<uint16_t> top;
    std::vector<float> lift;
    for (size_t i = 0; i < box.vertexCount(); ++i)
        if (box.positions[i].y > 0) {
            top.push_back(uint16_t(i));
            lift.insert(lift.end(), {0, 1, 0});
        }
    const int target = b.Accessor(-1, GltfBuilder::kFloat, box.vertexCount(), "VEC3");
    b.json()["accessors"][target]["sparse"] = {
        {"count", top.size()},
        {"indices", {{"bufferView", b.View(top)}, {"componentType", GltfBuilder::kUnsignedShort}}},
        {"values", {{"bufferView", b.View(lift)}}}};
    b.json()["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION", target}}};
    b.json()["meshes"][0]["weights"] = {0.25};
    b.json()["nodes"][0]["weights"] = {3};
    std::string error;
    auto model = GltfLoader::LoadModel(Write("weights.glb", b.Glb()), error);
    ASSERT_TRUE(model) << error;
    EXPECT_NEAR(model->mesh->bounds().size().y, 4, 1e-3f) << "1 + 3 x 1, by the node's weight";
}

// glTF's texture coordinates start at the image's top left: the vertex at uv (0, 0) of the
// file shows the image's top left pixel, the one at (1, 1) its bottom right.
TEST_F(ModelFileTest, ATextureLiesOnTheModelAsTheFileMapsIt) {
    Texture2D image(4, 4, Color(0, 0, 1, 1));
    const Color topLeft(1, 0, 0, 1), bottomRight(0, 1, 0, 1);
    image.SetPixel(0, 3, topLeft);  // row 0 is the bottom row
    image.SetPixel(3, 0, bottomRight);
    Mesh quad = *MeshGenerators::Quad();
    GlbMaterial m{Color(1, 1, 1, 1), image.EncodePng(), "image/png"};
    std::string error;
    auto model = GltfLoader::LoadModel(Write("quad.glb", GlbBytes(quad, &m)), error);
    ASSERT_TRUE(model) << error;
    const Texture2D& t = *model->looks[0].baseColorTexture;
    const Mesh& read = *model->mesh;
    ASSERT_EQ(read.uvs.size(), quad.uvs.size());
    int checked = 0;
    for (size_t i = 0; i < read.uvs.size(); ++i) {
        // The file's uv of this vertex, as the writer turned it (v from the top).
        const Vector2 file(quad.uvs[i].x, 1 - quad.uvs[i].y);
        const Vector2 uv = read.uvs[i];
        const Color texel = t.GetPixel(std::min(int(uv.x * 4), 3), std::min(int(uv.y * 4), 3));
        if (file == Vector2(0, 0)) {
            EXPECT_EQ(texel, topLeft);
            ++checked;
        }
        if (file == Vector2(1, 1)) {
            EXPECT_EQ(texel, bottomRight);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2) << "a corner at each end of the image";
}

// `glb` with its JSON changed by `change` (its binary chunk kept).
std::vector<uint8_t> Rewritten(const std::vector<uint8_t>& glb,
                               const std::function<void(nlohmann::json&)>& change) {
    uint32_t length = 0;
    std::memcpy(&length, glb.data() + 12, 4);
    nlohmann::json doc = nlohmann::json::parse(glb.begin() + 20, glb.begin() + 20 + length);
    change(doc);
    std::string text = doc.dump();
    while (text.size() % 4)
        text += ' ';
    const std::vector<uint8_t> bin(glb.begin() + 20 + length, glb.end());
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    put(0x46546C67);  // "glTF"
    put(2);
    put(uint32_t(20 + text.size() + bin.size()));
    put(uint32_t(text.size()));
    put(0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

// Compressed data a damaged or hostile file may hold is checked before the decoders see it:
// each case is refused with its reason.
TEST_F(ModelFileTest, DamagedCompressedDataIsRefusedWithAReason) {
    using nlohmann::json;
    auto meshopt = [](json& d) -> json& {
        return d["bufferViews"][0]["extensions"]["EXT_meshopt_compression"];
    };
    auto draco = [](json& d) -> json& {
        return d["meshes"][0]["primitives"][0]["extensions"]["KHR_draco_mesh_compression"];
    };
    struct Case {
        const char* sample;
        std::function<void(json&)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"meshopt.glb", [&](json& d) { meshopt(d)["byteStride"] = 3; }, "multiple of 4"},
        {"meshopt.glb", [&](json& d) { meshopt(d)["filter"] = "WAVELET"; },
         "unknown meshopt filter"},
        {"meshopt.glb", [&](json& d) { meshopt(d)["mode"] = "SPLINES"; }, "unknown meshopt mode"},
        {"meshopt.glb", [&](json& d) { meshopt(d)["byteLength"] = 1 << 20; }, "past the end"},
        {"meshopt.glb", [&](json& d) { meshopt(d)["count"] = 100000000; }, "MB in all"},
        {"meshopt.glb", [&](json& d) { meshopt(d)["byteOffset"] = 1; }, "does not decode"},
        {"draco.glb", [&](json& d) { draco(d)["bufferView"] = 99; }, "sound buffer view"},
        {"draco.glb", [&](json& d) { draco(d)["attributes"]["POSITION"] = 42; }, "POSITION"},
        {"draco.glb", [&](json& d) { d["bufferViews"][0]["byteLength"] = 6; }, "does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + ": " + c.says);
        const auto bytes = Rewritten(FindSampleModel(c.sample).bytes, c.damage);
        std::string error;
        EXPECT_FALSE(GltfLoader::LoadModel(Write("damaged.glb", bytes), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(ModelFileTest, WhatTheReaderCannotHonourIsRefusedByName) {
    auto requiring = [](const std::string& extension) {
        GltfBuilder b;
        AddMesh(b, *MeshGenerators::Box(Vec3::one));
        b.OneNode();
        b.json()["extensionsUsed"] = b.json()["extensionsRequired"] = {extension};
        return b.Glb();
    };
    std::string huge = "data:application/octet-stream;base64,";
    huge += std::string(200000, '@');  // not base64
    GltfBuilder uri;
    AddMesh(uri, *MeshGenerators::Box(Vec3::one));
    uri.OneNode();
    nlohmann::json broken = nlohmann::json::parse(uri.Gltf());
    broken["buffers"][0]["uri"] = huge;
    const std::string longName(150, 'm');
    const std::pair<std::string, std::string> cases[] = {
        {Write("magic.glb", requiring("KHR_materials_magic")), "KHR_materials_magic"},
        {Write("uri.gltf", broken.dump()), "uri"},
        {Write(longName + ".glb", requiring("EXT_unheard_of")), "EXT_unheard_of"},
    };
    for (const auto& [file, names] : cases) {
        SCOPED_TRACE(file.substr(0, 80));
        std::string error;
        EXPECT_FALSE(UserModel::ReadModel(file, &error));
        EXPECT_LE(error.size(), UserModel::kMaxErrorLine) << error;
        EXPECT_NE(error.find(names), std::string::npos) << error;
        EXPECT_EQ(error.find("@@@@"), std::string::npos) << "the URI is not repeated";
        EXPECT_NE(error.find(std::filesystem::path(file).filename().string().substr(0, 40)),
                  std::string::npos)
            << "names the file: " << error;
    }
}

}  // namespace
}  // namespace wb::test
