/*
 * Copies the elements of glTF accessors out of a parsed model into flat arrays of floats or 32-bit
 * integers. ReadFloats and ReadIndices both describe the accessor with LayoutOf, fill the output
 * with zeros, then let ForEachElement pass the bytes of each stored element to a callback that
 * converts them. SpanOf turns a view, offset and stride into a checked pointer, and the sparse
 * substitutions go through the same callback last, so they overwrite the view's values. When a
 * reader returns false, its output may already be resized or partly filled.
 */
#include "engine/render/detail/GltfAccessors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace wb::gltf {
namespace {

// More elements than any model the reader takes may have (see GltfLoader::kMaxVertices).
constexpr size_t kMaxElements = (size_t(1) << 22) * 3;

// a + b * c, false if it does not fit in size_t.
bool CheckedSpan(size_t a, size_t b, size_t c, size_t& out) {
    // The product is tested before the sum, so `out` means something only when the result is true.
    size_t product = 0;
    return !__builtin_mul_overflow(b, c, &product) && !__builtin_add_overflow(a, product, &out);
}

// `count` elements of `elementBytes`, `stride` apart (0: packed), from `offset` into view
// `viewIndex`, checked to lie in the view and the view in its buffer.
struct Span {
    // Points into the model's buffer without owning it, so it holds only as long as that buffer's
    // data stays in place.
    const unsigned char* first = nullptr;
    size_t stride = 0;
    const unsigned char* Element(size_t i) const { return first + stride * i; }
};

bool SpanOf(const tinygltf::Model& model, int viewIndex, size_t offset, size_t count,
            size_t elementBytes, size_t stride, Span& out) {
    // An empty span is refused here because `count - 1` below would wrap around for a count of 0.
    if (viewIndex < 0 || viewIndex >= int(model.bufferViews.size()) || count == 0) return false;
    const tinygltf::BufferView& view = model.bufferViews[viewIndex];
    if (view.buffer < 0 || view.buffer >= int(model.buffers.size())) return false;
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    if (stride == 0) stride = elementBytes;
    size_t viewEnd = 0, last = 0, end = 0;
    if (!CheckedSpan(view.byteOffset, view.byteLength, 1, viewEnd) || viewEnd > buffer.data.size())
        return false;
    // The last element needs only its own bytes, not a full stride. Three elements of 12 bytes, 16
    // apart from offset 4, give last = 4 + 16 * 2 = 36 and end = 48, so a view of 48 bytes is
    // enough. A stride shorter than an element would make neighbours overlap and is refused.
    if (stride < elementBytes || !CheckedSpan(offset, stride, count - 1, last) ||
        !CheckedSpan(last, elementBytes, 1, end) || end > view.byteLength)
        return false;
    out = {buffer.data.data() + view.byteOffset + offset, stride};
    return true;
}

template <class T>
T Load(const unsigned char* p) {
    // Copied rather than cast, since an offset in the file need not be aligned for T.
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// One component as a float: integers as they are or, normalised, scaled into 0..1 (unsigned)
// or -1..1 (signed; the most negative value clamped to -1).
float Component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return Load<float>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *p / 255.0f : float(*p);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const float v = float(Load<int8_t>(p));
            // -128 / 127 is about -1.008, hence the clamp; -127 gives exactly -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            const float v = float(Load<uint16_t>(p));
            return normalized ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            const float v = float(Load<int16_t>(p));
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            // A float holds only 24 significant bits, so the division is done in double and
            // rounded once at the end.
            const double v = double(Load<uint32_t>(p));
            return float(normalized ? v / 4294967295.0 : v);
        }
        default:
            return 0;
    }
}

// Any size other than 1 or 2 is read as four bytes, so callers check the type with IsIndexType
// first.
uint32_t Index(const unsigned char* p, int size) {
    if (size == 1) return *p;
    if (size == 2) return Load<uint16_t>(p);
    return Load<uint32_t>(p);
}

bool IsIndexType(int type) {
    return type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
           type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
           type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
}

// How an accessor's elements are built: `size` is the bytes of one component, so three floats give
// an elementBytes() of 12.
struct Layout {
    const tinygltf::Accessor* accessor = nullptr;
    int components = 0, size = 0;
    size_t elementBytes() const { return size_t(components) * size; }
};

bool LayoutOf(const tinygltf::Model& model, int index, Layout& out) {
    if (index < 0 || index >= int(model.accessors.size())) return false;
    const tinygltf::Accessor& a = model.accessors[index];
    out = {&a, tinygltf::GetNumComponentsInType(a.type),
           tinygltf::GetComponentSizeInBytes(a.componentType)};
    // tinygltf answers -1 for a type it does not know, which the first two tests catch. The cap of
    // 12,582,912 elements matters most for a sparse accessor without a view: no buffer bounds its
    // count, yet the readers allocate by it.
    return out.components > 0 && out.size > 0 && a.count > 0 && a.count <= kMaxElements;
}

// The sparse substitutions of `l`'s accessor, each through `put(element index, bytes)`.
template <class Put>
bool ForEachSparse(const tinygltf::Model& model, const Layout& l, Put put) {
    const auto& sparse = l.accessor->sparse;
    if (!sparse.isSparse) return true;
    const int indexSize = tinygltf::GetComponentSizeInBytes(sparse.indices.componentType);
    Span indices, values;
    // The signs are tested before the casts to size_t, where a negative number would turn into a
    // huge one.
    if (sparse.count <= 0 || size_t(sparse.count) > l.accessor->count ||
        !IsIndexType(sparse.indices.componentType) || sparse.indices.byteOffset < 0 ||
        sparse.values.byteOffset < 0 ||
        !SpanOf(model, sparse.indices.bufferView, size_t(sparse.indices.byteOffset),
                size_t(sparse.count), size_t(indexSize), 0, indices) ||
        !SpanOf(model, sparse.values.bufferView, size_t(sparse.values.byteOffset),
                size_t(sparse.count), l.elementBytes(), 0, values))
        return false;
    for (size_t k = 0; k < size_t(sparse.count); ++k) {
        const uint32_t at = Index(indices.Element(k), indexSize);
        // The callbacks write at this index unchecked, so one past the accessor's count must stop
        // here. Substitutions made before it stay in the output.
        if (at >= l.accessor->count) return false;
        put(at, values.Element(k));
    }
    return true;
}

// Every element of `l`'s accessor (its view's, then the sparse ones), each through `put`.
// An accessor without a view starts as zeros: `put` is not called for those elements.
template <class Put>
bool ForEachElement(const tinygltf::Model& model, const Layout& l, Put put) {
    const tinygltf::Accessor& a = *l.accessor;
    if (a.bufferView >= 0) {
        if (a.bufferView >= int(model.bufferViews.size())) return false;
        Span span;
        // A byteStride of 0 in the view is passed on as it is; SpanOf takes it as packed.
        if (!SpanOf(model, a.bufferView, a.byteOffset, a.count, l.elementBytes(),
                    model.bufferViews[a.bufferView].byteStride, span))
            return false;
        for (size_t i = 0; i < a.count; ++i)
            put(i, span.Element(i));
    } else if (!a.sparse.isSparse) {
        return false;  // nothing to read (a compressed primitive's accessors are decoded apart)
    }
    return ForEachSparse(model, l, put);
}

}  // namespace

bool ReadFloats(const tinygltf::Model& model, int index, int width, std::vector<float>& out) {
    Layout l;
    if (!LayoutOf(model, index, l) || l.components < width) return false;
    const int type = l.accessor->componentType;
    const bool normalized = l.accessor->normalized;
    // These zeros are the base values of an accessor without a view, for which only sparse
    // elements are written.
    out.assign(l.accessor->count * size_t(width), 0.0f);
    return ForEachElement(model, l, [&](size_t i, const unsigned char* p) {
        // With width 3 on a four-component byte accessor, element 2 fills out[6] to out[8] from
        // its bytes 0 to 2, and byte 3 is skipped.
        for (int c = 0; c < width; ++c)
            out[i * width + c] = Component(p + size_t(c) * l.size, type, normalized);
    });
}

bool ReadIndices(const tinygltf::Model& model, int index, std::vector<uint32_t>& out) {
    Layout l;
    if (!LayoutOf(model, index, l) || l.components != 1 || !IsIndexType(l.accessor->componentType))
        return false;
    out.assign(l.accessor->count, 0);
    return ForEachElement(model, l,
                          [&](size_t i, const unsigned char* p) { out[i] = Index(p, l.size); });
}

float ToFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN fails both comparisons and reaches the plain conversion; 1e39 and infinity become the
    // largest float.
    return v > kMax ? float(kMax) : v < -kMax ? float(-kMax) : float(v);
}

}  // namespace wb::gltf
