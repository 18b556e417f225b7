/*
 * Turns an engine mesh into glTF data and files. FileArrays converts the streams and the triangle
 * order, and AddMesh stores them in a GltfBuilder: vertex data once, then an optional material,
 * then an index view for each submesh. GlbBytes wraps this in a new builder with a single node,
 * and WriteGlb saves the result. Several meshes can go into one builder by calling AddMesh
 * repeatedly, but the caller then has to set up the nodes.
 */
#include "tools/demo_art/GlbWriter.h"

#include <cmath>
#include <fstream>

#include "tools/demo_art/GltfBuilder.h"

namespace wb {
namespace {

using nlohmann::json;

// The vertex streams of `mesh` as accessors of `b`; their indices by attribute.
json Attributes(GltfBuilder& b, const Mesh& mesh) {
    const GltfArrays a = FileArrays(mesh);
    std::vector<float> colors;
    // Alpha is coverage, not light, so it stays as it is. A mesh with colours needs one per
    // vertex, because glTF wants equal counts for all attributes of a primitive.
    for (const Color& c : mesh.colors)
        colors.insert(colors.end(),
                      {DisplayToLinear(c.r), DisplayToLinear(c.g), DisplayToLinear(c.b), c.a});
    json attributes = {{"POSITION", b.Positions(a.positions)},
                       {"NORMAL", b.Floats(a.normals, "VEC3")},
                       {"TEXCOORD_0", b.Floats(a.uvs, "VEC2")}};
    if (!colors.empty()) attributes["COLOR_0"] = b.Floats(colors, "VEC4");
    return attributes;
}

// The material as one more of `b`'s; its index.
int AddMaterial(GltfBuilder& b, const GlbMaterial& m) {
    json& doc = b.json();
    const Color c = m.baseColor;
    // Metalness is written out because glTF takes 1, fully metal, when it is absent.
    json pbr = {{"baseColorFactor",
                 {DisplayToLinear(c.r), DisplayToLinear(c.g), DisplayToLinear(c.b), c.a}},
                {"metallicFactor", 0.0}};
    if (!m.image.empty()) {
        doc["images"].push_back({{"bufferView", b.View(m.image)}, {"mimeType", m.mimeType}});
        // One repeating sampler is made for the first texture and shared by later ones, which all
        // name sampler 0.
        if (!doc.contains("samplers")) doc["samplers"] = {{{"wrapS", 10497}, {"wrapT", 10497}}};
        doc["textures"].push_back({{"source", doc["images"].size() - 1}, {"sampler", 0}});
        pbr["baseColorTexture"] = {{"index", doc["textures"].size() - 1}};
    }
    doc["materials"].push_back({{"pbrMetallicRoughness", pbr}});
    return int(doc["materials"].size() - 1);
}

}  // namespace

float DisplayToLinear(float v) {
    // The sRGB curve: a straight line near black, a power above it. 0.04 gives about 0.0031 and
    // 0.5 about 0.214.
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

GltfArrays FileArrays(const Mesh& mesh) {
    GltfArrays a;
    // Missing normals become straight up and missing uvs (0, 0), so the three streams always have
    // an entry for each vertex.
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vector3 p = mesh.positions[i];
        a.positions.insert(a.positions.end(), {p.x, p.y, -p.z});
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up;
        a.normals.insert(a.normals.end(), {n.x, n.y, -n.z});
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
        a.uvs.insert(a.uvs.end(), {uv.x, 1 - uv.y});
    }
    a.indices = mesh.indices;
    // Mirroring z turns triangles inside out, and swapping two corners turns them back: 0, 1, 2
    // becomes 0, 2, 1. Adding to t, rather than subtracting from the size, keeps an empty list
    // from wrapping round.
    for (size_t t = 0; t + 2 < a.indices.size(); t += 3)
        std::swap(a.indices[t + 1], a.indices[t + 2]);
    return a;
}

int AddMesh(GltfBuilder& b, const Mesh& mesh, const GlbMaterial* material) {
    const json attributes = Attributes(b, mesh);
    const int look = material ? AddMaterial(b, *material) : -1;
    const std::vector<uint32_t> all = FileArrays(mesh).indices;
    json primitives = json::array();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const SubMesh sub = mesh.GetSubMesh(s);
        // The indices keep counting from the mesh's first vertex, as the primitives share the full
        // vertex streams. A submesh must start at a multiple of 3 to match the swapped triangles.
        const std::vector<uint32_t> indices(all.begin() + sub.indexStart,
                                            all.begin() + sub.indexStart + sub.indexCount);
        json prim = {{"attributes", attributes},
                     {"indices", b.Accessor(b.View(indices, GltfBuilder::kElementArrayBuffer),
                                            GltfBuilder::kUnsignedInt, indices.size(), "SCALAR")}};
        if (look >= 0) prim["material"] = look;
        primitives.push_back(prim);
    }
    b.json()["meshes"].push_back({{"primitives", primitives}});
    return int(b.json()["meshes"].size() - 1);
}

std::vector<uint8_t> GlbBytes(const Mesh& mesh, const GlbMaterial* material) {
    GltfBuilder b;
    AddMesh(b, mesh, material);
    b.OneNode();
    return b.Glb();
}

bool WriteFile(const std::vector<uint8_t>& bytes, const std::string& file) {
    // An existing file is replaced. If opening fails, the write does nothing and the stream still
    // tests false at the end.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool WriteGlb(const Mesh& mesh, const std::string& file) {
    return WriteFile(GlbBytes(mesh), file);
}

}  // namespace wb
