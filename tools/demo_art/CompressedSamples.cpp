// The compressed sample models: a unit box packed by Draco (KHR_draco_mesh_compression)
// and one packed by meshoptimizer (EXT_meshopt_compression, with the fallback buffer that
// extension asks for), written with the libraries' own encoders.
#include <draco/compression/encode.h>
#include <draco/mesh/triangle_soup_mesh_builder.h>
#include <meshoptimizer.h>

#include "engine/render/MeshGenerators.h"
#include "tools/demo_art/GlbWriter.h"
#include "tools/demo_art/GltfBuilder.h"
#include "tools/demo_art/SampleModels.h"

namespace wb {
namespace {

using nlohmann::json;

// The box as a Draco mesh: each face's corners, its positions, normals and uvs.
std::unique_ptr<draco::Mesh> DracoBox(const GltfArrays& a, int ids[3]) {
    const int faces = int(a.indices.size() / 3);
    draco::TriangleSoupMeshBuilder builder;
    // Start sizes the mesh at three points a face, so it has to come before AddAttribute, which
    // gives an attribute that many entries.
    builder.Start(faces);
    ids[0] = builder.AddAttribute(draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32);
    ids[1] = builder.AddAttribute(draco::GeometryAttribute::NORMAL, 3, draco::DT_FLOAT32);
    ids[2] = builder.AddAttribute(draco::GeometryAttribute::TEX_COORD, 2, draco::DT_FLOAT32);
    const std::vector<float>* streams[3] = {&a.positions, &a.normals, &a.uvs};
    const int widths[3] = {3, 3, 2};
    for (int f = 0; f < faces; ++f)
        for (int s = 0; s < 3; ++s) {
            const float* v = streams[s]->data();
            // The indices count elements, not floats: corner index 5 starts at float 15 of the
            // positions but at float 10 of the uvs.
            const uint32_t* c = &a.indices[size_t(f) * 3];
            builder.SetAttributeValuesForFace(ids[s], draco::FaceIndex(f), v + c[0] * widths[s],
                                              v + c[1] * widths[s], v + c[2] * widths[s]);
        }
    // Finalize merges equal corners into shared points and gives null on failure, so DracoSample
    // tests the mesh before using it.
    return builder.Finalize();
}

}  // namespace

SampleModel DracoSample() {
    const GltfArrays a = FileArrays(*MeshGenerators::Box(Vec3::one));
    int ids[3];
    auto mesh = DracoBox(a, ids);
    draco::Encoder encoder;
    // Over the box's range of 1, 14 bits give 16383 steps of about 0.00006.
    encoder.SetAttributeQuantization(draco::GeometryAttribute::POSITION, 14);
    draco::EncoderBuffer packed;
    // A failure gives an empty model, which WriteSamples then reports because it has no bytes.
    if (!mesh || !encoder.EncodeMeshToBuffer(*mesh, &packed).ok()) return {};
    GltfBuilder b;
    const int view = b.View(packed.data(), packed.size());
    const size_t points = mesh->num_points();
    // View -1 leaves the accessor without data of its own: it declares type and count, and the
    // packed view named in the extension supplies the values. The count is read after the merge,
    // so it can be less than three a face.
    const int pos = b.Accessor(-1, GltfBuilder::kFloat, points, "VEC3");
    b.json()["accessors"][pos]["min"] = {-0.5, -0.5, -0.5};
    b.json()["accessors"][pos]["max"] = {0.5, 0.5, 0.5};
    const int nrm = b.Accessor(-1, GltfBuilder::kFloat, points, "VEC3");
    const int uv = b.Accessor(-1, GltfBuilder::kFloat, points, "VEC2");
    const int idx = b.Accessor(-1, GltfBuilder::kUnsignedShort, a.indices.size(), "SCALAR");
    // The extension names attributes by Draco's unique ids, not by accessor index, so they are
    // looked up through the ids that DracoBox filled in.
    json draco = {{"bufferView", view},
                  {"attributes",
                   {{"POSITION", mesh->attribute(ids[0])->unique_id()},
                    {"NORMAL", mesh->attribute(ids[1])->unique_id()},
                    {"TEXCOORD_0", mesh->attribute(ids[2])->unique_id()}}}};
    json& doc = b.json();
    // In these lists, pairs that start with a string become a JSON object and other lists an
    // array; the extra braces round the mesh and the primitive make one-element arrays.
    doc["meshes"] = {{{"primitives",
                       {{{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", uv}}},
                         {"indices", idx},
                         {"extensions", {{"KHR_draco_mesh_compression", draco}}}}}}}};
    b.OneNode();
    // Required as well as used, since the accessors have no plain data that a reader without Draco
    // could fall back on.
    doc["extensionsUsed"] = doc["extensionsRequired"] = {"KHR_draco_mesh_compression"};
    return {"draco.glb", b.Glb(), Vec3::one, 12, Color(1, 1, 1, 1)};
}

namespace {

// `count` elements of `stride` bytes packed into buffer 0, their view reading (unpacked)
// from the fallback buffer 1 at `fallbackAt`; the view's index.
int PackedView(GltfBuilder& b, const void* data, size_t count, size_t stride, bool indices,
               size_t& fallbackAt) {
    std::vector<uint8_t> packed;
    if (indices) {
        // The vertex count isn't known here, so the index count stands in for it: a list of
        // `count` indices can name no more than `count` different vertices.
        packed.resize(meshopt_encodeIndexBufferBound(count, count));
        std::vector<uint32_t> list(static_cast<const uint32_t*>(data),
                                   static_cast<const uint32_t*>(data) + count);
        // The encoder returns the bytes it really used, and the buffer shrinks from the bound to
        // that size. The data is read as 32-bit indices, so callers must pass a stride of 4 with
        // `indices`.
        packed.resize(meshopt_encodeIndexBuffer(packed.data(), packed.size(), list.data(), count));
    } else {
        packed.resize(meshopt_encodeVertexBufferBound(count, stride));
        packed.resize(
            meshopt_encodeVertexBuffer(packed.data(), packed.size(), data, count, stride));
    }
    json ext = {{"buffer", 0},
                {"byteOffset", b.Append(packed.data(), packed.size())},
                {"byteLength", packed.size()},
                {"byteStride", stride},
                {"count", count},
                {"mode", indices ? "TRIANGLES" : "ATTRIBUTES"}};
    // The outer view describes the unpacked data in buffer 1, the extension the packed bytes in
    // buffer 0. It is pushed by hand because View would append the data and name buffer 0.
    json view = {{"buffer", 1},
                 {"byteOffset", fallbackAt},
                 {"byteLength", count * stride},
                 {"extensions", {{"EXT_meshopt_compression", ext}}}};
    // glTF allows a byteStride on vertex data but not on an index view; the extension needs the
    // stride for both.
    if (!indices) view["byteStride"] = stride;
    view["target"] = indices ? GltfBuilder::kElementArrayBuffer : GltfBuilder::kArrayBuffer;
    // Rounds up to a multiple of 4, as Append does for real bytes: 10 would become 12, while 24
    // vertices of 12 bytes stay at 288.
    fallbackAt += (count * stride + 3) / 4 * 4;
    b.json()["bufferViews"].push_back(view);
    return int(b.json()["bufferViews"].size() - 1);
}

}  // namespace

SampleModel MeshoptSample() {
    const GltfArrays a = FileArrays(*MeshGenerators::Box(Vec3::one));
    const size_t n = a.positions.size() / 3;
    GltfBuilder b;
    // Running size of the unpacked data. The PackedView calls move it on, so it is buffer 1's
    // length once the last has returned.
    size_t fallback = 0;
    const int pos = b.Accessor(PackedView(b, a.positions.data(), n, 12, false, fallback),
                               GltfBuilder::kFloat, n, "VEC3");
    b.json()["accessors"][pos]["min"] = {-0.5, -0.5, -0.5};
    b.json()["accessors"][pos]["max"] = {0.5, 0.5, 0.5};
    const int nrm = b.Accessor(PackedView(b, a.normals.data(), n, 12, false, fallback),
                               GltfBuilder::kFloat, n, "VEC3");
    const int idx = b.Accessor(PackedView(b, a.indices.data(), a.indices.size(), 4, true, fallback),
                               GltfBuilder::kUnsignedInt, a.indices.size(), "SCALAR");
    json& doc = b.json();
    doc["meshes"] = {
        {{"primitives",
          {{{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}}}, {"indices", idx}}}}}};
    b.OneNode();
    // Writing element 1 first leaves a null at element 0, which Glb replaces with the real
    // buffer's length. Buffer 1 has a length but no bytes in the file.
    doc["buffers"][1] = {{"byteLength", fallback},
                         {"extensions", {{"EXT_meshopt_compression", {{"fallback", true}}}}}};
    doc["extensionsUsed"] = doc["extensionsRequired"] = {"EXT_meshopt_compression"};
    return {"meshopt.glb", b.Glb(), Vec3::one, 12, Color(1, 1, 1, 1)};
}

}  // namespace wb
