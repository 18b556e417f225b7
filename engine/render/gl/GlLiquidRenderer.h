// Draws LiquidVolume components with the "Liquid/Layered" shader: a box in the container
// (the bounds of the MeshFilter's mesh on the volume's object, or the unit cube around the
// object's origin without one) whose fragments trace the liquid inside. This class turns a
// volume into that box, the shader's variant and the values of its uniform block wb_Liquid
// (LiquidValues): the volumes of a frame are gathered, sent in one upload, and each draw
// binds its own range of that buffer.
//
// The box is the whole container when the glass or smoke is drawn, else only the part the
// liquid can fill (up to its level), so the pixels above the liquid cost nothing. Its front
// faces are drawn, their depth tested as the liquid's own: nothing outside the box can lie
// between the box's front and the liquid. Where that does not hold (something drawn before
// the liquid that writes depth reaches into the box, or the camera is in or near it) the
// renderer asks for LIQUID_DEPTH: the box's back faces, the fragment given the depth of the
// liquid's front.
//
// Container units: the glass takes glassThickness of the container's half size on every
// side; the level, the layer amounts and the foam thickness are fractions of the inner
// height; contact-surface smoothing blends 0.002 of the container per unit across each layer
// boundary; point lights sit in the container's space (-0.5..0.5), the first four drawn.
// A cylinder narrows with its mesh (ContainerProfile): the liquid keeps inside a bottle's
// shoulder and neck rather than filling the bounds' whole width at every height.
#pragma once

#include "engine/gl/Gl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ContainerProfile.h"
#include "engine/render/gl/GlUniformBlocks.h"

namespace wb {

class LiquidVolume;
class Mesh;

class GlLiquidRenderer {
public:
    static constexpr const char* kShader = "Liquid/Layered";
    static constexpr int kMaxLights = LiquidValues::kLights;
    // The shader's keywords, as bits of a variant.
    enum Keyword : unsigned { kProfiled = 1, kBubbles = 2, kSmoke = 4, kGlass = 8, kDepth = 16 };
    static constexpr unsigned kAllKeywords = 31;
    static std::vector<std::string> KeywordNames(unsigned variant);

    // Where a volume is drawn this frame.
    struct Placement {
        Matrix4 containerToWorld{1};
        Matrix4 viewProjection{1};  // world to clip
        Vector3 eye{0};             // the camera, in world space
    };

    // Container space to world.
    static Matrix4 ContainerToWorld(const LiquidVolume& volume);
    // What the shader is given for `volume`.
    LiquidValues ValuesOf(const LiquidVolume& volume, const Placement& placement);
    // The variant `values` draw with (without kDepth, which the renderer adds).
    static unsigned VariantOf(const LiquidVolume& volume, const LiquidValues& values);

    // A frame's volumes: BeginFrame, Add each (its slot), Upload once, then Bind a volume's
    // slot before drawing it. Upload and Bind need a current GL context.
    void BeginFrame() { frame_.clear(); }
    int Add(const LiquidVolume& volume, const Placement& placement);
    const LiquidValues& Values(int slot) const { return frame_[size_t(slot)]; }
    void Upload();
    void Bind(int slot) const;

private:
    struct CachedProfile {
        std::weak_ptr<const Mesh> mesh;
        uint64_t revision = 0;
        ContainerProfile profile;
    };
    // The profile of the volume's mesh, or nullptr when it has none or is not a cylinder.
    const ContainerProfile* ProfileOf(const LiquidVolume& volume);
    size_t SlotBytes();
    std::map<const Mesh*, CachedProfile> profiles_;
    std::vector<LiquidValues> frame_;
    std::vector<uint8_t> bytes_;
    std::unique_ptr<GlUniformBuffer> buffer_;  // made on the first upload
    size_t slotBytes_ = 0;
};

}  // namespace wb
