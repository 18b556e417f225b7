/*
 * Builds small models that each exercise a different part of glTF, nearly all from a box whose
 * final size is easy to work out by hand. Simple ones pass a mesh and material through GlbBytes;
 * the others let AddMesh write an ordinary box and then edit the builder's JSON, or describe the
 * mesh themselves. Results hold the file's name and bytes together with the extents and colour the
 * model should show. SampleModels gathers them all, including the two compressed ones built
 * elsewhere.
 */
#include "tools/demo_art/SampleModels.h"

#include <stb_image_write.h>

#include "engine/render/MeshGenerators.h"
#include "engine/resources/Texture2D.h"
#include "tools/demo_art/GlbWriter.h"
#include "tools/demo_art/GltfBuilder.h"

namespace wb {
namespace {

using nlohmann::json;
const Color kWhite(1, 1, 1, 1);

Mesh Box(const Vector3& size) {
    return *MeshGenerators::Box(size);
}

// Call this after AddMesh. The reference goes into the builder's own document, so edits through it
// reach the file.
json& FirstPrimitive(GltfBuilder& b) {
    return b.json()["meshes"][0]["primitives"][0];
}

// A 6 x 1 x 1 box whose top is raised by 3 through a sparse accessor: 6 x 4 x 1.
SampleModel Sparse() {
    const Mesh box = Box({6, 1, 1});
    GltfBuilder b;
    AddMesh(b, box);
    b.OneNode();
    std::vector<uint16_t> at;
    std::vector<float> raised;
    for (size_t i = 0; i < box.vertexCount(); ++i) {
        const Vector3 p = box.positions[i];
        // Only the top corners are replaced. They go in ascending vertex order, which sparse
        // indices require, and z is negated because AddMesh has already mirrored the stored
        // positions.
        if (p.y <= 0) continue;
        at.push_back(uint16_t(i));
        raised.insert(raised.end(), {p.x, p.y + 3, -p.z});
    }
    json& positions = b.json()["accessors"][FirstPrimitive(b)["attributes"]["POSITION"].get<int>()];
    positions["sparse"] = {
        {"count", at.size()},
        {"indices", {{"bufferView", b.View(at)}, {"componentType", GltfBuilder::kUnsignedShort}}},
        {"values", {{"bufferView", b.View(raised)}}}};
    // AddMesh computed the bounds before the change: the top was at 0.5 and is now at 3.5. The
    // bottom stays at -0.5, giving the height of 4.
    positions["max"][1] = 3.5;
    return {"sparse.glb", b.Glb(), {6, 4, 1}, 12, kWhite};
}

// A unit box whose top a morph target lifts by 2, at the mesh's default weight 0.5.
SampleModel Morph() {
    const Mesh box = Box(Vec3::one);
    GltfBuilder b;
    AddMesh(b, box);
    b.OneNode();
    std::vector<float> lift;
    // Offsets need one entry per vertex, zero for those that stay. With no z part there is nothing
    // to mirror.
    for (const Vector3& p : box.positions)
        lift.insert(lift.end(), {0, p.y > 0 ? 2.0f : 0.0f, 0});
    const int target = b.Floats(lift, "VEC3");
    b.json()["accessors"][target]["min"] = {0, 0, 0};
    b.json()["accessors"][target]["max"] = {0, 2, 0};
    FirstPrimitive(b)["targets"] = {{{"POSITION", target}}};
    // Half of the 2 lifts the top from 0.5 to 1.5, so the box is 2 high.
    b.json()["meshes"][0]["weights"] = {0.5};
    return {"morph.glb", b.Glb(), {1, 2, 1}, 12, kWhite};
}

// A bar 2 high on two joints; the upper joint's node turns it 90 degrees about z at
// height 1, so the bar's top bends over to the left. The skinned node's own translation
// (5, 0, 0) must be ignored.
SampleModel Skin() {
    Mesh bar = Box({0.2f, 2, 0.2f});
    // Moves the bar from -1..1 to 0..2, so that its foot is at the first joint.
    for (Vector3& p : bar.positions)
        p.y += 1;
    GltfBuilder b;
    AddMesh(b, bar);
    std::vector<uint8_t> joints;
    std::vector<float> weights;
    for (const Vector3& p : bar.positions) {
        // Vertices lie only at heights 0 and 2, so the test at 1 splits foot from top. glTF stores
        // four joints and weights a vertex; the first carries all the weight.
        joints.insert(joints.end(), {uint8_t(p.y > 1 ? 1 : 0), 0, 0, 0});
        weights.insert(weights.end(), {1, 0, 0, 0});
    }
    json& attributes = FirstPrimitive(b)["attributes"];
    attributes["JOINTS_0"] = b.Accessor(b.View(joints, GltfBuilder::kArrayBuffer),
                                        GltfBuilder::kUnsignedByte, bar.vertexCount(), "VEC4");
    attributes["WEIGHTS_0"] = b.Floats(weights, "VEC4");
    // Two matrices, column by column, with the translation in the last four values. The second
    // moves down by 1, undoing the upper joint's height before its turn is applied.
    const std::vector<float> inverseBind = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,
                                            1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
    // Sine and cosine of 45 degrees, half the turn, as a quaternion needs. A top corner at (0.1,
    // 2) becomes (0.1, 1) in the joint's space, turns to (-1, 0.1) and ends at (-1, 1.1). With the
    // foot's x reaching 0.1, both extents are 1.1.
    const float half = 0.70710678f;
    json& doc = b.json();
    // JOINTS_0 values index this list, not the nodes: joint 0 is node 1 and joint 1 is node 2.
    doc["skins"] = {
        {{"joints", {1, 2}}, {"inverseBindMatrices", b.Floats(inverseBind, "MAT4", 0)}}};
    doc["nodes"] = {{{"mesh", 0}, {"skin", 0}, {"translation", {5, 0, 0}}},
                    {{"children", {2}}},
                    {{"translation", {0, 1, 0}}, {"rotation", {0, 0, half, half}}}};
    doc["scenes"] = {{{"nodes", {0, 1}}}};
    doc["scene"] = 0;
    return {"skin.glb", b.Glb(), {1.1f, 1.1f, 0.2f}, 12, kWhite};
}

// Scales and rounds `values` in groups of `width`, filling each group with zeros up to `stride`.
// Both count items of T, not bytes: three int16_t padded to four take 8 bytes, which keeps
// vertices on the 4-byte steps glTF requires.
template <class T>
std::vector<T> Quantised(const std::vector<float>& values, int width, int stride, float scale) {
    std::vector<T> out;
    for (size_t i = 0; i < values.size(); i += width) {
        for (int c = 0; c < width; ++c)
            out.push_back(T(std::lround(values[i + c] * scale)));
        for (int c = width; c < stride; ++c)
            out.push_back(0);
    }
    return out;
}

// A unit box of 16-bit positions (in thousandths, scaled back by the node), 8-bit
// normalised normals and 16-bit normalised uvs and indices.
SampleModel Quantized() {
    const GltfArrays a = FileArrays(Box(Vec3::one));
    const size_t n = a.positions.size() / 3;
    GltfBuilder b;
    const int pos = b.Accessor(
        b.View(Quantised<int16_t>(a.positions, 3, 4, 1000), GltfBuilder::kArrayBuffer, 8),
        GltfBuilder::kShort, n, "VEC3");
    // Bounds are given in the stored integers, before the node's scale: 500 times 0.001 is 0.5.
    b.json()["accessors"][pos]["min"] = {-500, -500, -500};
    b.json()["accessors"][pos]["max"] = {500, 500, 500};
    // Being normalised, a stored 127 reads back as 1.
    const int nrm =
        b.Accessor(b.View(Quantised<int8_t>(a.normals, 3, 4, 127), GltfBuilder::kArrayBuffer, 4),
                   GltfBuilder::kByte, n, "VEC3", true);
    const int uv =
        b.Accessor(b.View(Quantised<uint16_t>(a.uvs, 2, 2, 65535), GltfBuilder::kArrayBuffer),
                   GltfBuilder::kUnsignedShort, n, "VEC2", true);
    std::vector<uint16_t> indices(a.indices.begin(), a.indices.end());
    const int idx = b.Accessor(b.View(indices, GltfBuilder::kElementArrayBuffer),
                               GltfBuilder::kUnsignedShort, indices.size(), "SCALAR");
    json& doc = b.json();
    doc["meshes"] = {{{"primitives",
                       {{{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", uv}}},
                         {"indices", idx}}}}}};
    b.OneNode();
    // Set after OneNode, which would otherwise replace the node and lose the scale.
    doc["nodes"][0]["scale"] = {0.001, 0.001, 0.001};
    // Required because plain glTF accepts only floats for positions and normals.
    doc["extensionsUsed"] = doc["extensionsRequired"] = {"KHR_mesh_quantization"};
    return {"quantized.glb", b.Glb(), Vec3::one, 12, kWhite};
}

Texture2D Solid(const Color& c) {
    Texture2D t(4, 4);
    t.Fill(c);
    return t;
}

std::vector<uint8_t> Jpeg(const Texture2D& t) {
    std::vector<uint8_t> out;
    // The encoder hands over its output in pieces. The lambda captures nothing, so it can serve as
    // a C callback, and the vector reaches it through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(context);
        o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_jpg_to_func(append, &out, t.width(), t.height(), 4, t.data().data(), 95);
    return out;
}

SampleModel Looking(const std::string& name, Mesh mesh, const GlbMaterial* m, const Color& c) {
    return {name, GlbBytes(mesh, m), Vec3::one, 12, c};
}

SampleModel PngTexture() {
    const Color red(0.9f, 0.1f, 0.1f, 1);
    // The base colour multiplies the texture, so white leaves the texture's red unchanged.
    GlbMaterial m{kWhite, Solid(red).EncodePng(), "image/png"};
    return Looking("texture-png.glb", Box(Vec3::one), &m, red);
}

SampleModel JpegTexture() {
    const Color orange(0.95f, 0.55f, 0.05f, 1);
    GlbMaterial m{kWhite, Jpeg(Solid(orange)), "image/jpeg"};
    return Looking("texture-jpeg.glb", Box(Vec3::one), &m, orange);
}

SampleModel BaseColor() {
    const Color purple(0.75f, 0.2f, 0.7f, 1);  // unlike every demo's own material
    // With an empty image AddMaterial adds no texture, leaving the base colour alone to show.
    GlbMaterial m{purple, {}, "image/png"};
    return Looking("base-color.glb", Box(Vec3::one), &m, purple);
}

SampleModel VertexColors() {
    const Color green(0.1f, 0.8f, 0.2f, 1);
    Mesh box = Box(Vec3::one);
    box.colors.assign(box.vertexCount(), green);
    return Looking("vertex-colors.glb", box, nullptr, green);
}

// Two scenes, the second the default: a unit box under a parent placed by a matrix,
// itself scaled by 2 and turned 45 degrees about y; the first scene's box of 3 is not shown.
SampleModel Scenes() {
    GltfBuilder b;
    AddMesh(b, Box(Vector3(3)));
    AddMesh(b, Box(Vec3::one));
    // A quaternion holds half the angle, hence 22.5 for a turn of 45.
    const float s = 0.38268343f, c = 0.92387953f;  // sin and cos of 22.5 degrees
    json& doc = b.json();
    // The matrix is stored by columns, so its last four values move the parent up by 2. The child
    // is 2 wide, and turned by 45 degrees it spans 2 times the square root of 2, about 2.828, in x
    // and z.
    doc["nodes"] = {
        {{"mesh", 0}},
        {{"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1}}, {"children", {2}}},
        {{"mesh", 1}, {"scale", {2, 2, 2}}, {"rotation", {0, s, 0, c}}}};
    doc["scenes"] = {{{"nodes", {0}}}, {{"nodes", {1}}}};
    doc["scene"] = 1;
    return {"scenes.glb", b.Glb(), {2.8284271f, 2, 2.8284271f}, 12, kWhite};
}

// A unit box as a triangle soup without indices, written as self-contained .gltf text.
SampleModel Unindexed() {
    const Mesh box = Box(Vec3::one);
    Mesh soup;  // each triangle's corners in the order glTF winds them (the writer's indices go)
    for (size_t t = 0; t + 2 < box.indices.size(); t += 3)
        for (size_t corner : {t, t + 2, t + 1}) {
            soup.positions.push_back(box.positions[box.indices[corner]]);
            soup.normals.push_back(box.normals[box.indices[corner]]);
            soup.indices.push_back(uint32_t(soup.indices.size()));
        }
    GltfBuilder b;
    AddMesh(b, soup);
    b.OneNode();
    // Without indices the corners are drawn in stored order, so AddMesh's swap of the index list
    // no longer counts. Its mirroring of z still does.
    FirstPrimitive(b).erase("indices");
    const std::string text = b.Gltf();
    return {"unindexed.gltf", std::vector<uint8_t>(text.begin(), text.end()), Vec3::one, 12,
            kWhite};
}

}  // namespace

std::vector<SampleModel> SampleModels() {
    return {Sparse(),      Morph(),         Skin(),       Quantized(),
            DracoSample(), MeshoptSample(), PngTexture(), JpegTexture(),
            BaseColor(),   VertexColors(),  Scenes(),     Unindexed()};
}

SampleModel FindSampleModel(const std::string& name) {
    // The whole set is built on every call, so a caller wanting several models does better to keep
    // SampleModels' list. An unknown name gives an empty model.
    for (SampleModel& m : SampleModels())
        if (m.name == name) return m;
    return {};
}

}  // namespace wb
