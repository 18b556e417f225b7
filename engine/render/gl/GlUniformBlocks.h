// The uniform blocks the renderer fills, mirrored in std140 layout: `wb_Frame` (declared by
// every shader through assets/Shaders/Common/Frame.glsl: camera, time, lights, background,
// then global shader properties; one buffer filled once per frame) and `wb_Liquid` (the
// layered liquid's values, one range of a buffer per volume drawn). GLSL ES 3.0 has no
// binding qualifier, so each linked program's blocks are bound to their binding points here.
//
// A block's "wb_" members must sit where the mirror has them: AttachUniformBlocks checks each
// against its table and refuses a program whose block differs, or that declares one of these
// values as a plain uniform, so a shader cannot silently read zeros. The members of wb_Frame
// that are not "wb_" are global shader properties: their places are read from the programs
// (FrameGlobals) and filled by name (see GlFrameBlock).
#pragma once

#include "engine/gl/Gl.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace wb {

constexpr GLuint kFrameBlockBinding = 0;
constexpr GLuint kLiquidBlockBinding = 1;
constexpr int kFramePointLights = 4;

// The "wb_" head of wb_Frame (Common/Frame.glsl), member for member.
struct FrameValues {
    Matrix4 matrixVP{1};  // world to clip
    Matrix4 matrixV{1};   // world to GL eye space
    Matrix4 matrixP{1};
    Vector4 time{0};          // (t / 20, t, 2t, 3t), t = game seconds
    Vector4 screenParams{1};  // (width, height, 1 + 1 / width, 1 + 1 / height)
    Vector3 cameraPosition{0};
    int32_t pointLightCount = 0;
    Vector3 lightDirection{0, 1, 0};  // towards the directional light
    float pad0 = 0;
    Vector3 lightColor{0};  // colour times intensity; zero without a light
    float pad1 = 0;
    Vector3 ambientColor{0};
    float pad2 = 0;
    Vector4 pointLightPosition[kFramePointLights]{};  // xyz, range
    Vector4 pointLightColor[kFramePointLights]{};     // colour times intensity
    Vector4 gradientTop{0}, gradientBottom{0};        // the background
};
static_assert(sizeof(FrameValues) == 448, "std140 layout of wb_Frame's head");

// wb_Liquid (Liquid/Layered.frag). std140 gives each float of an array 16 bytes: the float
// arrays use x only.
struct LiquidValues {
    static constexpr int kBands = 16, kProfile = 16, kLights = 4;
    Matrix4 worldToContainer{1};
    Vector4 bandColor[kBands]{};
    Vector4 bandLook[kBands]{};        // murkiness, bubbles opacity
    Vector4 bandTop[kBands]{};         // x; far above past the last boundary
    Vector4 profile[kProfile]{};       // x: inner radius at the centres of height slices
    Vector4 lightPosition[kLights]{};  // container space, 1 / range
    Vector4 lightColor[kLights]{};     // colour times intensity
    Vector4 foamColor{0};
    Vector4 bubbles{0};       // amount, scale, smallest and largest radius in cells
    Vector3 bubbleMotion{0};  // vertical speed, brightness, seed
    float dither = 0;
    Vector2 scattering{0};  // amount, intensity
    float inner = 0, levelY = 0;
    float smoothing = 0, foamThickness = 0;
    int32_t shape = 1, glass = 0;  // shape: 0 sphere, 1 cylinder, 2 cube
    int32_t bandCount = 0, smoke = 0, lightCount = 0, profiled = 0;
    Matrix4 containerToClip{1};
    Vector4 eye{0};                    // the camera in container space
    Vector4 eyeClip{0};                // and through containerToClip
    Vector4 boxCentre{0}, boxSize{1};  // the box drawn, in container space
};
static_assert(sizeof(LiquidValues) == 1440, "std140 layout of wb_Liquid");

// A member of a linked program's uniform block, as the driver places it.
struct BlockMember {
    std::string name;  // without "[0]"
    GLenum type = 0;
    GLint count = 1;  // array length
    GLint offset = 0, arrayStride = 0;
};

// The global-property members of wb_Frame that the programs linked so far read, and the
// block's size; `revision` grows when a program adds to them.
struct FrameGlobals {
    std::vector<BlockMember> members;
    size_t blockSize = sizeof(FrameValues);
    uint64_t revision = 1;
};

// Binds the blocks of the linked `program` and checks them; adds wb_Frame's global members to
// `globals`. False with the reason in *error when a block differs from its mirror.
bool AttachUniformBlocks(GLuint program, FrameGlobals& globals, std::string* error);

// One uniform buffer object, refilled whole (a fresh store each time, so the driver need not
// wait for draws still reading the last one).
class GlUniformBuffer {
public:
    GlUniformBuffer();
    ~GlUniformBuffer();
    GlUniformBuffer(const GlUniformBuffer&) = delete;
    GlUniformBuffer& operator=(const GlUniformBuffer&) = delete;

    void Upload(const void* data, size_t bytes);
    void BindBase(GLuint binding) const;
    void BindRange(GLuint binding, size_t offset, size_t bytes) const;
    // The driver's alignment for BindRange offsets.
    static size_t OffsetAlignment();

private:
    GLuint id_ = 0;
};

}  // namespace wb
