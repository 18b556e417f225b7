/*
 * Unpacks meshopt and Draco compressed geometry, by two different routes. DecodeMeshoptViews goes
 * over the whole model: it reads, checks and decodes each compressed view into a new buffer, then
 * points the view at it, so it has to run before accessors on those views are read. DecodeDraco
 * handles one primitive, leaves the model alone and returns indices and float attributes in a
 * DracoPrimitive. Sizes and offsets from the file's JSON pass through Count before use, and
 * failures come back as false with a reason in `error`.
 */
#include "engine/render/detail/GltfCompression.h"

#include <draco/compression/decode.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace wb::gltf {
namespace {

constexpr const char* kMeshopt = "EXT_meshopt_compression";
constexpr const char* kDraco = "KHR_draco_mesh_compression";
// At most this many bytes are unpacked from the whole file (a small file may declare a
// view of gigabytes), and at most this many vertices a Draco primitive.
constexpr size_t kMaxUnpackedBytes = size_t(256) << 20;
// 4,194,304 vertices.
constexpr size_t kMaxDracoVertices = size_t(1) << 22;

// A whole number from 0 to `max` at `key` of `object`, else false.
bool Count(const tinygltf::Value& object, const char* key, size_t max, size_t& out) {
    // `out` is left untouched on failure, which lets a caller set a default beforehand.
    if (!object.Has(key) || !object.Get(key).IsNumber()) return false;
    const double v = object.Get(key).GetNumberAsDouble();
    // SIZE_MAX is not exact as a double and rounds up to 2^64, which would not convert back; the
    // lower limit keeps the cast below in range.
    const double limit = std::min(double(max), 9007199254740992.0);  // 2^53: exact in a double
    // Written as a negated range so that NaN, which fails every comparison, is refused too. 2.5 is
    // refused by the floor test.
    if (!(v >= 0 && v <= limit) || v != std::floor(v)) return false;
    out = size_t(v);
    return true;
}

// A value that is present but not a string also gives the fallback, so a numeric "filter" reads as
// "NONE".
std::string Text(const tinygltf::Value& object, const char* key, const char* fallback) {
    return object.Has(key) && object.Get(key).IsString() ? object.Get(key).Get<std::string>()
                                                         : fallback;
}

// The packed bytes of a meshopt view and how they unpack.
struct MeshoptView {
    // Borrowed from the model's buffer. DecodeMeshoptViews finishes with it before appending to
    // model.buffers.
    const unsigned char* data = nullptr;
    size_t size = 0, stride = 0, count = 0;
    std::string mode, filter;
};

// Checks only that the numbers are in range and the bytes lie in the buffer. Stride and count may
// still be 0 and the mode unknown; MeshoptProblem judges those.
bool ReadMeshoptView(const tinygltf::Model& model, const tinygltf::Value& ext, MeshoptView& out,
                     std::string& error) {
    size_t buffer = 0, offset = 0, length = 0;
    // The empty test comes first because `size() - 1` would wrap around without buffers.
    if (model.buffers.empty() || !Count(ext, "buffer", model.buffers.size() - 1, buffer) ||
        !Count(ext, "byteLength", kMaxUnpackedBytes, length) ||
        !Count(ext, "byteStride", 256, out.stride) ||
        !Count(ext, "count", kMaxUnpackedBytes, out.count)) {
        error = "a meshopt view without a sound buffer, length, stride or count";
        return false;
    }
    // The offset is optional and stays 0 when absent.
    if (ext.Has("byteOffset") && !Count(ext, "byteOffset", SIZE_MAX, offset)) {
        error = "a meshopt view with a bad offset";
        return false;
    }
    const auto& bytes = model.buffers[buffer].data;
    // Subtracting instead of adding avoids overflow: in a buffer of 100 bytes, offset 90 leaves
    // 10, so a length of 20 is refused.
    if (offset > bytes.size() || length > bytes.size() - offset) {
        error = "a meshopt view past the end of its buffer";
        return false;
    }
    out.data = bytes.data() + offset;
    out.size = length;
    out.mode = Text(ext, "mode", "");
    out.filter = Text(ext, "filter", "NONE");
    return true;
}

// The checks the decoders assert on, as errors.
std::string MeshoptProblem(const MeshoptView& v) {
    // DecodeMeshoptViews divides by the stride after this check, so 0 must not get past it.
    if (v.stride == 0 || v.count == 0) return "an empty meshopt view";
    if (v.mode == "ATTRIBUTES") {
        if (v.stride % 4) return "a meshopt attribute stride that is not a multiple of 4";
        if (v.filter == "OCTAHEDRAL" && v.stride != 4 && v.stride != 8)
            return "a meshopt octahedral filter on a stride other than 4 or 8";
        if (v.filter == "QUATERNION" && v.stride != 8)
            return "a meshopt quaternion filter on a stride other than 8";
        if (v.filter != "NONE" && v.filter != "OCTAHEDRAL" && v.filter != "QUATERNION" &&
            v.filter != "EXPONENTIAL")
            return "an unknown meshopt filter \"" + v.filter.substr(0, 32) + "\"";
        return "";
    }
    // The filter is not looked at for index data, and Unpack does not apply one there either.
    if (v.mode == "TRIANGLES" || v.mode == "INDICES") {
        if (v.stride != 2 && v.stride != 4) return "a meshopt index stride other than 2 or 4";
        if (v.mode == "TRIANGLES" && v.count % 3) return "a meshopt triangle count not in threes";
        return "";
    }
    return "an unknown meshopt mode \"" + v.mode.substr(0, 32) + "\"";
}

// Expects a view that MeshoptProblem has passed and whose unpacked size is within the cap, since
// it allocates count * stride bytes at once.
bool Unpack(const MeshoptView& v, std::vector<unsigned char>& out) {
    out.assign(v.count * v.stride, 0);
    int failed = 1;
    if (v.mode == "ATTRIBUTES") {
        failed = meshopt_decodeVertexBuffer(out.data(), v.count, v.stride, v.data, v.size);
        // The filters rewrite the decoded bytes in place, so they run only after the decoder has
        // succeeded (it returns 0 for success).
        if (!failed && v.filter == "OCTAHEDRAL")
            meshopt_decodeFilterOct(out.data(), v.count, v.stride);
        if (!failed && v.filter == "QUATERNION")
            meshopt_decodeFilterQuat(out.data(), v.count, v.stride);
        if (!failed && v.filter == "EXPONENTIAL")
            meshopt_decodeFilterExp(out.data(), v.count, v.stride);
    } else if (v.mode == "TRIANGLES") {
        failed = meshopt_decodeIndexBuffer(out.data(), v.count, v.stride, v.data, v.size);
    } else {
        // Only "INDICES" is left here, as MeshoptProblem refuses other modes.
        failed = meshopt_decodeIndexSequence(out.data(), v.count, v.stride, v.data, v.size);
    }
    return failed == 0;
}

}  // namespace

// Stops at the first bad view, and views unpacked before it stay replaced. The extension entry is
// kept on each view, so a second call would unpack them all again.
bool DecodeMeshoptViews(tinygltf::Model& model, std::string& error) {
    size_t unpacked = 0;
    for (size_t i = 0; i < model.bufferViews.size(); ++i) {
        auto it = model.bufferViews[i].extensions.find(kMeshopt);
        if (it == model.bufferViews[i].extensions.end()) continue;
        MeshoptView v;
        if (!it->second.IsObject() || !ReadMeshoptView(model, it->second, v, error)) {
            // An extension that is not an object skips ReadMeshoptView, which would otherwise have
            // given the reason.
            if (error.empty()) error = "a meshopt view that is not an object";
            return false;
        }
        error = MeshoptProblem(v);
        // Dividing the cap first keeps count * stride from overflowing: at stride 16 up to
        // 16,777,216 elements pass. Only then is the product added to what earlier views took.
        if (error.empty() && (v.count > kMaxUnpackedBytes / v.stride ||
                              unpacked + v.count * v.stride > kMaxUnpackedBytes))
            error = "meshopt views of more than " + std::to_string(kMaxUnpackedBytes >> 20) +
                    " MB in all";
        if (!error.empty()) return false;
        tinygltf::Buffer buffer;
        if (!Unpack(v, buffer.data)) {
            error = "a meshopt view that does not decode";
            return false;
        }
        unpacked += buffer.data.size();
        tinygltf::BufferView& view = model.bufferViews[i];
        // Taken before the push_back below, so the old size is the index the new buffer will get.
        view.buffer = int(model.buffers.size());
        view.byteOffset = 0;
        view.byteLength = buffer.data.size();
        // Attributes keep their stride, which may include padding. Index data is packed, which 0
        // stands for in SpanOf.
        view.byteStride = v.mode == "ATTRIBUTES" ? v.stride : 0;
        model.buffers.push_back(std::move(buffer));
    }
    return true;
}

// Floats per vertex: 300 floats over 100 vertices give 3. An unknown name or a primitive without
// vertices gives 0.
int DracoPrimitive::Width(const std::string& name) const {
    auto it = attributes.find(name);
    return it == attributes.end() || vertices == 0 ? 0 : int(it->second.size() / vertices);
}

// To be asked before DecodeDraco, which looks the extension up with at() and would throw without
// it.
bool IsDraco(const tinygltf::Primitive& prim) {
    return prim.extensions.count(kDraco) > 0;
}

namespace {

// The view's bytes a Draco primitive names, checked to lie in its buffer.
bool DracoBytes(const tinygltf::Model& model, const tinygltf::Value& ext,
                const unsigned char*& data, size_t& size) {
    size_t index = 0;
    if (model.bufferViews.empty() || !Count(ext, "bufferView", model.bufferViews.size() - 1, index))
        return false;
    const tinygltf::BufferView& view = model.bufferViews[index];
    if (view.buffer < 0 || view.buffer >= int(model.buffers.size())) return false;
    const auto& bytes = model.buffers[view.buffer].data;
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset)
        return false;
    data = bytes.data() + view.byteOffset;
    size = view.byteLength;
    return true;
}

// Attribute `id` of the decoded mesh as floats, `width` a point.
bool DracoAttribute(const draco::Mesh& mesh, int id, std::vector<float>& out) {
    // The extension refers to attributes by Draco's unique id, which need not be their position in
    // the mesh.
    const draco::PointAttribute* a = mesh.GetAttributeByUniqueId(uint32_t(id));
    if (!a || a->num_components() == 0 || a->num_components() > 4) return false;
    const int width = a->num_components();
    out.assign(size_t(mesh.num_points()) * width, 0.0f);
    // Draco may store one value for several points. mapped_index finds each point's value, so the
    // output has one entry per point and the mesh's indices fit every attribute.
    for (uint32_t p = 0; p < mesh.num_points(); ++p)
        if (!a->ConvertValue<float>(a->mapped_index(draco::PointIndex(p)), int8_t(width),
                                    &out[size_t(p) * width]))
            return false;
    return true;
}

}  // namespace

// `out` should come in empty, because the indices are appended to it. After a failure it may be
// partly filled.
bool DecodeDraco(const tinygltf::Model& model, const tinygltf::Primitive& prim, DracoPrimitive& out,
                 std::string& error) {
    const tinygltf::Value& ext = prim.extensions.at(kDraco);
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (!ext.IsObject() || !DracoBytes(model, ext, data, size) || !ext.Has("attributes") ||
        !ext.Get("attributes").IsObject()) {
        error = "a Draco primitive without a sound buffer view or attributes";
        return false;
    }
    draco::DecoderBuffer buffer;
    buffer.Init(reinterpret_cast<const char*>(data), size);
    draco::Decoder decoder;
    auto decoded = decoder.DecodeMeshFromBuffer(&buffer);
    if (!decoded.ok() || !decoded.value()) {
        error = "Draco data that does not decode";
        return false;
    }
    // The mesh belongs to `decoded`, which must outlive this reference.
    const draco::Mesh& mesh = *decoded.value();
    if (mesh.num_points() == 0 || mesh.num_points() > kMaxDracoVertices) {
        error = "a Draco primitive of " + std::to_string(mesh.num_points()) + " vertices";
        return false;
    }
    out.vertices = mesh.num_points();
    out.indices.reserve(size_t(mesh.num_faces()) * 3);
    // Corners are point numbers, matching the per-point layout DracoAttribute writes; two faces
    // give six indices.
    for (uint32_t f = 0; f < mesh.num_faces(); ++f)
        for (int k = 0; k < 3; ++k)
            out.indices.push_back(mesh.face(draco::FaceIndex(f))[k].value());
    const tinygltf::Value& attributes = ext.Get("attributes");
    for (const std::string& name : attributes.Keys()) {
        size_t id = 0;
        // The limit of 2^30 keeps the id within an int for the cast. The entry for `name` is
        // created only once the id has passed.
        if (!Count(attributes, name.c_str(), 1 << 30, id) ||
            !DracoAttribute(mesh, int(id), out.attributes[name])) {
            error = "the Draco attribute " + name.substr(0, 32) + " cannot be read";
            return false;
        }
    }
    return true;
}

}  // namespace wb::gltf
