/*
 * Builds a binary glTF in memory and writes it out in one go. GlbBytes converts the vertices and
 * gathers their bounds, packs the arrays into one buffer, has Json describe that buffer, and wraps
 * both in chunks behind a header. The order of the PutAll calls and the offsets in Json describe
 * the same layout, so a change to one needs the other.
 */
#include "tools/demo_art/GlbWriter.h"

#include <cstring>
#include <fstream>

namespace wb {
namespace {

constexpr uint32_t kMagic = 0x46546C67;  // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A, kBinChunk = 0x004E4942;

// Low byte first whatever the host's order, as glTF asks: kMagic comes out as 67 6C 54 46, the
// letters of glTF.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Copies the items' memory as it is, so T must be plain data without padding, and the bytes keep
// the host's order.
template <class T>
void PutAll(std::vector<uint8_t>& out, const std::vector<T>& items) {
    const auto* p = reinterpret_cast<const uint8_t*>(items.data());
    out.insert(out.end(), p, p + items.size() * sizeof(T));
}

std::string Json(size_t vertices, size_t indices, const Vector3& lo, const Vector3& hi) {
    // Bytes per array: 12 a Vector3, 8 a Vector2, 4 an index. Three vertices and three indices put
    // the views at 0, 36, 72 and 96 in a buffer of 108 bytes.
    const size_t v3 = vertices * 12, v2 = vertices * 8, ix = indices * 4;
    auto n = [](double d) { return std::to_string(d); };
    return std::string(R"({"asset":{"version":"2.0","generator":"wishbottle"},"scene":0,)") +
           R"("scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)" +
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3}]}],)" +
           R"("buffers":[{"byteLength":)" + std::to_string(2 * v3 + v2 + ix) + "}]," +
           R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":)" + std::to_string(v3) +
           R"(},{"buffer":0,"byteOffset":)" + std::to_string(v3) + R"(,"byteLength":)" +
           std::to_string(v3) + R"(},{"buffer":0,"byteOffset":)" + std::to_string(2 * v3) +
           R"(,"byteLength":)" + std::to_string(v2) + R"(},{"buffer":0,"byteOffset":)" +
           std::to_string(2 * v3 + v2) + R"(,"byteLength":)" + std::to_string(ix) + "}]," +
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":)" +
           std::to_string(vertices) + R"(,"type":"VEC3","min":[)" + n(lo.x) + "," + n(lo.y) + "," +
           n(lo.z) + "],\"max\":[" + n(hi.x) + "," + n(hi.y) + "," + n(hi.z) + "]}," +
           R"({"bufferView":1,"componentType":5126,"count":)" + std::to_string(vertices) +
           R"(,"type":"VEC3"},{"bufferView":2,"componentType":5126,"count":)" +
           std::to_string(vertices) + R"(,"type":"VEC2"},)" +
           R"({"bufferView":3,"componentType":5125,"count":)" + std::to_string(indices) +
           R"(,"type":"SCALAR"}]})";
}

// Chunks must end on a multiple of 4, and the length written counts the padding: 5 bytes become 8.
// JSON is padded with spaces so that it still parses.
void Chunk(std::vector<uint8_t>& out, uint32_t type, std::vector<uint8_t> data, uint8_t pad) {
    while (data.size() % 4)
        data.push_back(pad);
    Put32(out, uint32_t(data.size()));
    Put32(out, type);
    out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

std::vector<uint8_t> GlbBytes(const Mesh& mesh) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    // Starts inside out, so the first vertex sets both bounds.
    Vector3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vector3 p = mesh.positions[i] * Vector3(1, 1, -1);
        positions.push_back(p);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        // A mesh with too few normals or uvs still gets one per vertex, because the accessors
        // share the vertex count; a missing uv ends up as (0, 1).
        normals.push_back(i < mesh.normals.size() ? mesh.normals[i] * Vector3(1, 1, -1) : Vec3::up);
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
        uvs.push_back(Vector2(uv.x, 1 - uv.y));
    }
    // Mirroring z turns the triangles' facing round; swapping two corners, 0 1 2 to 0 2 1, turns
    // it back.
    std::vector<uint32_t> indices = mesh.indices;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        std::swap(indices[t + 1], indices[t + 2]);
    std::vector<uint8_t> bin;
    PutAll(bin, positions);
    PutAll(bin, normals);
    PutAll(bin, uvs);
    PutAll(bin, indices);
    const std::string json = Json(positions.size(), indices.size(), lo, hi);
    std::vector<uint8_t> body;
    Chunk(body, kJsonChunk, std::vector<uint8_t>(json.begin(), json.end()), ' ');
    Chunk(body, kBinChunk, bin, 0);
    std::vector<uint8_t> out;
    Put32(out, kMagic);
    Put32(out, 2);
    // The total length includes the 12 bytes of this header.
    Put32(out, uint32_t(12 + body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool WriteGlb(const Mesh& mesh, const std::string& file) {
    const auto bytes = GlbBytes(mesh);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace wb
