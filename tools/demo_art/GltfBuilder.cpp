/*
 * Collects a glTF document as JSON alongside one growing binary buffer, then writes both out. Data
 * goes in from the bottom up: View appends bytes and records where they lie, Accessor gives a
 * view's bytes a type, and the caller's JSON refers to accessors by the returned index. Glb and
 * Gltf add buffer 0's length to a copy of the document, so the builder can be extended and written
 * again afterwards.
 */
#include "tools/demo_art/GltfBuilder.h"

#include <algorithm>
#include <cfloat>

namespace wb {
namespace {

constexpr uint32_t kMagic = 0x46546C67;  // "glTF"
// Stored low byte first, these read as the letters "JSON" and "BIN" with a closing zero.
constexpr uint32_t kJsonChunk = 0x4E4F534A, kBinChunk = 0x004E4942;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The data is taken by value so that padding doesn't touch the caller's bytes. The stored length
// includes the padding: 5 bytes become 8.
void Chunk(std::vector<uint8_t>& out, uint32_t type, std::vector<uint8_t> data, uint8_t pad) {
    while (data.size() % 4)
        data.push_back(pad);
    Put32(out, uint32_t(data.size()));
    Put32(out, type);
    out.insert(out.end(), data.begin(), data.end());
}

std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form 24 bits, read as four digits of 6. Absent bytes count as zero and their
        // digits become '=': the single byte 0x4D gives 19 and 16, so "TQ==".
        const uint32_t n = uint32_t(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

}  // namespace

GltfBuilder::GltfBuilder() {
    doc_ = {{"asset", {{"version", "2.0"}, {"generator", "wishbottle"}}}};
}

size_t GltfBuilder::Append(const void* data, size_t size) {
    // Padding goes before the new bytes, not after them: following 5 bytes, the next block starts
    // at 8. Floats and 32-bit indices need this alignment.
    while (bin_.size() % 4)
        bin_.push_back(0);
    const size_t at = bin_.size();
    const auto* p = static_cast<const uint8_t*>(data);
    bin_.insert(bin_.end(), p, p + size);
    return at;
}

int GltfBuilder::View(const void* data, size_t size, int target, size_t stride) {
    nlohmann::json view = {{"buffer", 0}, {"byteOffset", Append(data, size)}, {"byteLength", size}};
    if (target) view["target"] = target;
    if (stride) view["byteStride"] = stride;
    doc_["bufferViews"].push_back(view);
    return int(doc_["bufferViews"].size() - 1);
}

int GltfBuilder::Accessor(int view, int componentType, size_t count, const std::string& type,
                          bool normalized, size_t byteOffset) {
    nlohmann::json a = {{"componentType", componentType}, {"count", count}, {"type", type}};
    // Values equal to glTF's defaults are left out, and so is a view of -1, for accessors whose
    // data an extension supplies.
    if (view >= 0) a["bufferView"] = view;
    if (byteOffset) a["byteOffset"] = byteOffset;
    if (normalized) a["normalized"] = true;
    doc_["accessors"].push_back(a);
    return int(doc_["accessors"].size() - 1);
}

int GltfBuilder::Positions(const std::vector<float>& xyz) {
    // The limits start inverted, so the first position replaces them; i % 3 picks the axis.
    float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (size_t i = 0; i < xyz.size(); ++i) {
        lo[i % 3] = std::min(lo[i % 3], xyz[i]);
        hi[i % 3] = std::max(hi[i % 3], xyz[i]);
    }
    const int a = Accessor(View(xyz, kArrayBuffer), kFloat, xyz.size() / 3, "VEC3");
    doc_["accessors"][a]["min"] = {lo[0], lo[1], lo[2]};
    doc_["accessors"][a]["max"] = {hi[0], hi[1], hi[2]};
    return a;
}

int GltfBuilder::Floats(const std::vector<float>& values, const std::string& type, int target) {
    // Floats per element, to turn the value count into an element count: 32 values of MAT4 are 2
    // matrices. An unlisted type counts as 1.
    const size_t width = type == "SCALAR" ? 1
                         : type == "VEC2" ? 2
                         : type == "VEC3" ? 3
                         : type == "VEC4" ? 4
                         : type == "MAT4" ? 16
                                          : 1;
    return Accessor(View(values, target), kFloat, values.size() / width, type);
}

void GltfBuilder::OneNode() {
    // These assignments replace any nodes and scenes already there, so changes to the node must
    // come after this call.
    doc_["scene"] = 0;
    doc_["scenes"] = {{{"nodes", {0}}}};
    doc_["nodes"] = {{{"mesh", 0}}};
}

std::vector<uint8_t> GltfBuilder::Glb() const {
    nlohmann::json doc = doc_;
    // Only element 0 is set, which keeps further buffers the caller described. Having no uri, it
    // refers to the binary chunk.
    if (!bin_.empty()) doc["buffers"][0] = {{"byteLength", bin_.size()}};
    const std::string text = doc.dump();
    std::vector<uint8_t> body;
    Chunk(body, kJsonChunk, std::vector<uint8_t>(text.begin(), text.end()), ' ');
    if (!bin_.empty()) Chunk(body, kBinChunk, bin_, 0);
    std::vector<uint8_t> out;
    Put32(out, kMagic);
    Put32(out, 2);
    // The total covers the 12 header bytes as well as both chunks.
    Put32(out, uint32_t(12 + body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::string GltfBuilder::Gltf() const {
    nlohmann::json doc = doc_;
    if (!bin_.empty())
        doc["buffers"][0] = {{"byteLength", bin_.size()},
                             {"uri", "data:application/octet-stream;base64," + Base64(bin_)}};
    return doc.dump();
}

}  // namespace wb
