/*
 * Checks the uniform blocks of a linked program against tables of names, byte offsets and types,
 * and ties accepted blocks to their binding points. AttachUniformBlocks looks through the plain
 * uniforms first, then asks the driver where each block's members lie and compares them one at a
 * time. Members without the "wb_" prefix are gathered in the caller's FrameGlobals, which carries
 * over from program to program so that they agree on one layout. GlUniformBuffer owns the buffer
 * object whose bytes those binding points read.
 */
#include "engine/render/gl/GlUniformBlocks.h"

#include <algorithm>

namespace wb {
namespace {

// One row of a mirror table: a GLSL member name, its byte offset in the C++ struct, and the type
// the driver must report. An array has a single row with its element type and the offset of its
// first element.
struct Field {
    const char* name;
    size_t offset;
    GLenum type;
};

// The offsets come from FrameValues, so reordering that struct moves the expected places and the
// GLSL block must follow. wb_PointLightCount, for example, is expected at 236: three matrices take
// 192 bytes, two vec4 32 and the vec3 before it 12.
constexpr Field kFrameFields[] = {
    {"wb_MatrixVP", offsetof(FrameValues, matrixVP), GL_FLOAT_MAT4},
    {"wb_MatrixV", offsetof(FrameValues, matrixV), GL_FLOAT_MAT4},
    {"wb_MatrixP", offsetof(FrameValues, matrixP), GL_FLOAT_MAT4},
    {"wb_Time", offsetof(FrameValues, time), GL_FLOAT_VEC4},
    {"wb_ScreenParams", offsetof(FrameValues, screenParams), GL_FLOAT_VEC4},
    {"wb_CameraPosition", offsetof(FrameValues, cameraPosition), GL_FLOAT_VEC3},
    {"wb_PointLightCount", offsetof(FrameValues, pointLightCount), GL_INT},
    {"wb_LightDirection", offsetof(FrameValues, lightDirection), GL_FLOAT_VEC3},
    {"wb_LightColor", offsetof(FrameValues, lightColor), GL_FLOAT_VEC3},
    {"wb_AmbientColor", offsetof(FrameValues, ambientColor), GL_FLOAT_VEC3},
    {"wb_PointLightPosition", offsetof(FrameValues, pointLightPosition), GL_FLOAT_VEC4},
    {"wb_PointLightColor", offsetof(FrameValues, pointLightColor), GL_FLOAT_VEC4},
    {"wb_GradientTop", offsetof(FrameValues, gradientTop), GL_FLOAT_VEC4},
    {"wb_GradientBottom", offsetof(FrameValues, gradientBottom), GL_FLOAT_VEC4},
};

// wb_LiquidBandTop and wb_LiquidProfile are GL_FLOAT although the mirror stores Vector4: the
// driver reports the element type, and the wider C++ element only reproduces the 16 byte stride.
constexpr Field kLiquidFields[] = {
    {"wb_LiquidWorldToContainer", offsetof(LiquidValues, worldToContainer), GL_FLOAT_MAT4},
    {"wb_LiquidBandColor", offsetof(LiquidValues, bandColor), GL_FLOAT_VEC4},
    {"wb_LiquidBandLook", offsetof(LiquidValues, bandLook), GL_FLOAT_VEC4},
    {"wb_LiquidBandTop", offsetof(LiquidValues, bandTop), GL_FLOAT},
    {"wb_LiquidProfile", offsetof(LiquidValues, profile), GL_FLOAT},
    {"wb_LiquidLightPosition", offsetof(LiquidValues, lightPosition), GL_FLOAT_VEC4},
    {"wb_LiquidLightColor", offsetof(LiquidValues, lightColor), GL_FLOAT_VEC4},
    {"wb_LiquidFoamColor", offsetof(LiquidValues, foamColor), GL_FLOAT_VEC4},
    {"wb_LiquidBubbles", offsetof(LiquidValues, bubbles), GL_FLOAT_VEC4},
    {"wb_LiquidBubbleMotion", offsetof(LiquidValues, bubbleMotion), GL_FLOAT_VEC3},
    {"wb_LiquidDither", offsetof(LiquidValues, dither), GL_FLOAT},
    {"wb_LiquidScattering", offsetof(LiquidValues, scattering), GL_FLOAT_VEC2},
    {"wb_LiquidInner", offsetof(LiquidValues, inner), GL_FLOAT},
    {"wb_LiquidLevelY", offsetof(LiquidValues, levelY), GL_FLOAT},
    {"wb_LiquidSmoothing", offsetof(LiquidValues, smoothing), GL_FLOAT},
    {"wb_LiquidFoamThickness", offsetof(LiquidValues, foamThickness), GL_FLOAT},
    {"wb_LiquidShape", offsetof(LiquidValues, shape), GL_INT},
    {"wb_LiquidGlass", offsetof(LiquidValues, glass), GL_INT},
    {"wb_LiquidBandCount", offsetof(LiquidValues, bandCount), GL_INT},
    {"wb_LiquidSmoke", offsetof(LiquidValues, smoke), GL_INT},
    {"wb_LiquidLightCount", offsetof(LiquidValues, lightCount), GL_INT},
    {"wb_LiquidProfiled", offsetof(LiquidValues, profiled), GL_INT},
    {"wb_LiquidContainerToClip", offsetof(LiquidValues, containerToClip), GL_FLOAT_MAT4},
    {"wb_LiquidEye", offsetof(LiquidValues, eye), GL_FLOAT_VEC4},
    {"wb_LiquidEyeClip", offsetof(LiquidValues, eyeClip), GL_FLOAT_VEC4},
    {"wb_LiquidBoxCentre", offsetof(LiquidValues, boxCentre), GL_FLOAT_VEC4},
    {"wb_LiquidBoxSize", offsetof(LiquidValues, boxSize), GL_FLOAT_VEC4},
};

struct BlockSpec {
    const char* name;
    GLuint binding;
    const Field* fields;
    size_t fieldCount;
    bool holdsGlobals;  // members not named "wb_" are global shader properties
};

// AttachUniformBlocks and the plain uniform check both walk this table, so a new block needs a row
// here as well as its own field table.
const BlockSpec kBlocks[] = {
    {"wb_Frame", kFrameBlockBinding, kFrameFields, std::size(kFrameFields), true},
    {"wb_Liquid", kLiquidBlockBinding, kLiquidFields, std::size(kLiquidFields), false},
};

// rfind with start position 0 can match only at the beginning, which makes this a prefix test.
bool RendererSupplied(const std::string& name) {
    return name.rfind("wb_", 0) == 0;
}

// Gives nullptr for a name outside the table; CheckMember turns that into a refusal when the name
// starts with "wb_".
const Field* FindField(const BlockSpec& b, const std::string& name) {
    for (size_t i = 0; i < b.fieldCount; ++i)
        if (name == b.fields[i].name) return &b.fields[i];
    return nullptr;
}

// The name, type and length of active uniform `index`.
BlockMember Describe(GLuint program, GLuint index) {
    char name[256];
    GLsizei length = 0;
    BlockMember m;
    glGetActiveUniform(program, index, sizeof(name), &length, &m.count, &m.type, name);
    m.name.assign(name, size_t(length));
    // The driver names an array by its first element, while the tables and FrameGlobals use the
    // bare name: "wb_LiquidBandTop[0]" has 19 characters and is cut to 16.
    if (m.name.size() > 3 && m.name.compare(m.name.size() - 3, 3, "[0]") == 0)
        m.name.resize(m.name.size() - 3);
    return m;
}

// Fetches the indices of the block's uniforms, then all offsets and strides in two bulk queries,
// and last each name and type. The vectors run in parallel: entry i of each belongs to the same
// uniform.
std::vector<BlockMember> ReadMembers(GLuint program, GLuint block) {
    GLint n = 0;
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &n);
    if (n <= 0) return {};
    std::vector<GLint> found(size_t(n), 0);
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES,
                              found.data());
    // The index query writes signed integers, but glGetActiveUniformsiv takes unsigned ones, hence
    // the copy.
    std::vector<GLuint> indices(found.begin(), found.end());
    std::vector<GLint> offsets(size_t(n), 0), strides(size_t(n), 0);
    glGetActiveUniformsiv(program, n, indices.data(), GL_UNIFORM_OFFSET, offsets.data());
    glGetActiveUniformsiv(program, n, indices.data(), GL_UNIFORM_ARRAY_STRIDE, strides.data());
    std::vector<BlockMember> out;
    for (size_t i = 0; i < indices.size(); ++i) {
        BlockMember m = Describe(program, indices[i]);
        m.offset = offsets[i];
        m.arrayStride = strides[i];
        out.push_back(std::move(m));
    }
    return out;
}

// A renderer value declared as a plain uniform would never be set.
bool CheckNoPlainBlockValues(GLuint program, std::string* error) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLuint i = 0; i < GLuint(count); ++i) {
        GLint block = -1;
        glGetActiveUniformsiv(program, 1, &i, GL_UNIFORM_BLOCK_INDEX, &block);
        // Block index -1 marks a uniform outside any block; members of blocks are left to
        // CheckMember.
        if (block != -1) continue;
        BlockMember m = Describe(program, i);
        for (const BlockSpec& b : kBlocks)
            if (FindField(b, m.name)) {
                *error = m.name + " is declared outside the uniform block " + b.name +
                         " (include Common/Frame.glsl for the frame's values)";
                return false;
            }
    }
    return true;
}

// Accepts a "wb_" member only at the exact offset and type of its table row, and any other member
// only in a block that holds globals. Those are recorded in `globals` or compared with what an
// earlier program recorded.
bool CheckMember(const BlockSpec& b, const BlockMember& m, FrameGlobals& globals,
                 std::string* error) {
    if (RendererSupplied(m.name)) {
        const Field* f = FindField(b, m.name);
        if (f && size_t(m.offset) == f->offset && m.type == f->type) return true;
        *error = std::string("the uniform block ") + b.name + " does not match the renderer's at " +
                 m.name;
        return false;
    }
    if (!b.holdsGlobals) {
        *error = std::string("the uniform block ") + b.name + " has a member the renderer " +
                 "does not fill: " + m.name;
        return false;
    }
    // One buffer serves every program, so a global property needs the same place in all of them.
    // The first program to declare it settles offset, type and array length; a later one that
    // differs is refused.
    auto known = std::find_if(globals.members.begin(), globals.members.end(),
                              [&](const BlockMember& g) { return g.name == m.name; });
    if (known == globals.members.end()) {
        globals.members.push_back(m);
        ++globals.revision;
    } else if (known->offset != m.offset || known->type != m.type || known->count != m.count) {
        *error = std::string("the uniform block ") + b.name + " differs from another " +
                 "shader's at " + m.name;
        return false;
    }
    return true;
}

}  // namespace

bool AttachUniformBlocks(GLuint program, FrameGlobals& globals, std::string* error) {
    if (!CheckNoPlainBlockValues(program, error)) return false;
    for (const BlockSpec& b : kBlocks) {
        GLuint block = glGetUniformBlockIndex(program, b.name);
        // A program that does not use the block is fine and simply gets no binding for it.
        if (block == GL_INVALID_INDEX) continue;
        for (const BlockMember& m : ReadMembers(program, block))
            if (!CheckMember(b, m, globals, error)) return false;
        if (b.holdsGlobals) {
            GLint size = 0;
            glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            // The size only grows, to suit the largest block seen: from 448, a program reporting
            // 512 raises it to 512, and a later one reporting 480 leaves it there.
            if (size_t(size) > globals.blockSize) {
                globals.blockSize = size_t(size);
                ++globals.revision;
            }
        }
        glUniformBlockBinding(program, block, b.binding);
    }
    return true;
}

// Needs a current GL context, as does the destructor.
GlUniformBuffer::GlUniformBuffer() {
    glGenBuffers(1, &id_);
}

GlUniformBuffer::~GlUniformBuffer() {
    glDeleteBuffers(1, &id_);
}

// Leaves this buffer bound to GL_UNIFORM_BUFFER. BindRange needs a store that covers its range, so
// the upload comes first.
void GlUniformBuffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(GL_UNIFORM_BUFFER, id_);
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
}

void GlUniformBuffer::BindBase(GLuint binding) const {
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, id_);
}

// `offset` must be a multiple of OffsetAlignment(). With an alignment of 256, blocks of 1440 bytes
// therefore start 1536 bytes apart.
void GlUniformBuffer::BindRange(GLuint binding, size_t offset, size_t bytes) const {
    glBindBufferRange(GL_UNIFORM_BUFFER, binding, id_, GLintptr(offset), GLsizeiptr(bytes));
}

size_t GlUniformBuffer::OffsetAlignment() {
    // 256 stands if the query writes nothing, and the lower limit of 1 below lets callers divide
    // by the result.
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    return size_t(std::max(alignment, 1));
}

}  // namespace wb
