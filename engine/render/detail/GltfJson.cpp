/*
 * Edits a glTF file's JSON in memory before tinygltf parses it. PrepareJson locates the text,
 * checks the required extensions, then patches buffers and meshes in the parsed document. Only if
 * something changed does ReplaceJson write the document back into the same byte vector, so an
 * untouched file keeps its exact bytes. Views from GlbJson point into that vector and are invalid
 * after the rewrite.
 */
#include "engine/render/detail/GltfJson.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

namespace wb::gltf {
namespace {

using nlohmann::json;

// Writes the low byte first, the order the .glb container uses on every platform.
void Put32(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// `bytes` with its JSON (text, or a .glb's first chunk) replaced by `text`.
void ReplaceJson(std::vector<unsigned char>& bytes, bool binary, std::string text) {
    if (!binary) {
        bytes.assign(text.begin(), text.end());
        return;
    }
    // A .glb chunk must have a length divisible by four, and JSON allows trailing spaces: 13
    // characters become 16.
    while (text.size() % 4)
        text += ' ';
    // The JSON starts at byte 20, after the 12-byte file header and the 8-byte chunk header. The
    // old end is taken from the old length field, before that is overwritten.
    const size_t oldEnd = 20 + GlbJson(bytes).size();
    std::vector<unsigned char> out(20);
    std::copy(bytes.begin(), bytes.begin() + 20, out.begin());
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), bytes.begin() + std::min(oldEnd, bytes.size()), bytes.end());
    // Both lengths depend on the new text: with 16 bytes of JSON and 100 bytes of later chunks,
    // the file length is 136 and the chunk length 16.
    Put32(out, 8, uint32_t(out.size()));
    Put32(out, 12, uint32_t(text.size()));
    bytes = std::move(out);
}

bool IsMeshoptFallback(const json& buffer) {
    if (!buffer.is_object() || buffer.contains("uri")) return false;
    auto ext = buffer.find("extensions");
    if (ext == buffer.end() || !ext->is_object()) return false;
    auto meshopt = ext->find("EXT_meshopt_compression");
    return meshopt != ext->end() && meshopt->is_object() && meshopt->value("fallback", false);
}

// A Draco primitive's indices come from its Draco data; the accessor it names for them has
// no view, which tinygltf refuses.
bool DropDracoIndices(json& mesh) {
    // The contains test comes first because operator[] on a mutable object would insert a missing
    // key.
    if (!mesh.is_object() || !mesh.contains("primitives") || !mesh["primitives"].is_array())
        return false;
    bool dropped = false;
    for (json& prim : mesh["primitives"]) {
        if (!prim.is_object() || !prim.contains("indices")) continue;
        auto ext = prim.find("extensions");
        if (ext == prim.end() || !ext->is_object() || !ext->contains("KHR_draco_mesh_compression"))
            continue;
        prim.erase("indices");
        dropped = true;
    }
    return dropped;
}

}  // namespace

std::string_view GlbJson(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 20) return {};
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    // The subtraction cannot wrap, since at least 20 bytes are present. A file of 120 bytes can
    // hold at most 100 bytes of JSON.
    if (length > bytes.size() - 20) return {};
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + 20, length);
}

bool PrepareJson(std::vector<unsigned char>& bytes, bool binary,
                 const std::vector<std::string>& known, std::string& error) {
    const std::string_view text =
        binary ? GlbJson(bytes)
               : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The last argument turns exceptions off, so bad text gives a discarded value instead.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return true;
    auto required = doc.find("extensionsRequired");
    if (required != doc.end() && required->is_array())
        for (const json& name : *required)
            if (name.is_string() &&
                std::find(known.begin(), known.end(), name.get<std::string>()) == known.end()) {
                // The name comes from the file, so it is cut to 64 bytes to keep the message
                // short.
                error = "it requires the extension " + name.get<std::string>().substr(0, 64) +
                        ", which this reader does not know";
                return false;
            }
    bool changed = false;
    auto buffers = doc.find("buffers");
    if (buffers != doc.end() && buffers->is_array())
        for (json& buffer : *buffers)
            if (IsMeshoptFallback(buffer)) {
                // Length and URI are set together because tinygltf compares the decoded data with
                // byteLength.
                buffer["byteLength"] = 1;
                buffer["uri"] = "data:application/octet-stream;base64,AA==";
                changed = true;
            }
    auto meshes = doc.find("meshes");
    // DropDracoIndices stands left of the || so that it still runs for later meshes once changed
    // is true.
    if (meshes != doc.end() && meshes->is_array())
        for (json& mesh : *meshes)
            changed = DropDracoIndices(mesh) || changed;
    if (changed) ReplaceJson(bytes, binary, doc.dump());
    return true;
}

}  // namespace wb::gltf
