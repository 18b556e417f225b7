/*
 * Keeps a CPU copy of the frame's uniform block, with FrameValues at the front and the global
 * properties after them. Upload rewrites the front on each call but refills the globals only when
 * the block's layout or the globals themselves have a new revision, then sends the whole copy and
 * binds it.
 */
#include "engine/render/gl/GlFrameBlock.h"

#include <algorithm>
#include <cstring>

#include "engine/render/gl/GlGlobalProperties.h"
#include "engine/resources/Shader.h"

namespace wb {
namespace {

void WriteGlobal(const BlockMember& m, uint8_t* at) {
    if (m.type == GL_INT && m.count == 1) {
        int32_t value = 0;
        GlobalIntValue(m.name, value);
        std::memcpy(at, &value, sizeof(value));
        return;
    }
    const int width = GlFloatComponents(m.type);
    if (width == 0 || width > 4) return;  // matrices and other types stay zero
    if (m.count > 1) {
        const size_t stride = size_t(std::max<GLint>(m.arrayStride, width * 4)) / sizeof(float);
        std::vector<float> values(stride * size_t(m.count), 0.0f);
        GlobalArrayValues(m.name, m.count, width, values.data(), stride);
        // The last element goes without its padding, so three floats at a stride of 16 bytes take
        // (4 * 2 + 1) * 4 = 36 bytes, the same extent that FillGlobals checks.
        std::memcpy(at, values.data(), (stride * size_t(m.count - 1) + width) * sizeof(float));
        return;
    }
    Vector4 v(0);
    GlobalFloatValue(m.name, v);
    std::memcpy(at, &v[0], size_t(width) * sizeof(float));
}

}  // namespace

void GlFrameBlock::FillGlobals(const FrameGlobals& globals) {
    // Clearing first makes a global that is no longer set read as zero instead of keeping its last
    // value.
    std::fill(bytes_.begin() + sizeof(FrameValues), bytes_.end(), uint8_t(0));
    for (const BlockMember& m : globals.members) {
        const int width = std::max(1, GlFloatComponents(m.type));
        const size_t stride = m.count > 1 ? size_t(m.arrayStride) : 0;
        const size_t end = size_t(m.offset) + stride * size_t(m.count - 1) + size_t(width) * 4;
        if (end <= bytes_.size()) WriteGlobal(m, bytes_.data() + m.offset);
    }
}

void GlFrameBlock::Upload(const FrameValues& values, const FrameGlobals& globals) {
    const uint64_t globalsRevision = Shader::globals().revision;
    if (bytes_.size() != globals.blockSize) bytes_.assign(globals.blockSize, 0);
    std::memcpy(bytes_.data(), &values, sizeof(FrameValues));
    if (globals.revision != layoutRevision_ || globalsRevision != globalsRevision_)
        FillGlobals(globals);
    // Recording the layout's revision is what makes Stale false until that revision changes again.
    layoutRevision_ = globals.revision;
    globalsRevision_ = globalsRevision;
    buffer_.Upload(bytes_.data(), bytes_.size());
    buffer_.BindBase(kFrameBlockBinding);
}

}  // namespace wb
