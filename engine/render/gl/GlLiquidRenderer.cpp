/*
 * Packs the shader values of liquid volumes into one uniform buffer. Add computes a volume's
 * values and returns its slot, Upload sends all the queued slots at once, and Bind then selects
 * one of them for drawing; Bind relies on the slot size and buffer that Upload sets up. VariantOf
 * picks shader switches from values ValuesOf has already filled. Container profiles cut from
 * meshes are cached across calls, while the rest is computed anew for each Add.
 */
#include "engine/render/gl/GlLiquidRenderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/liquid/LiquidStack.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {

constexpr float kSmoothingPerUnit = 0.002f;
// The cap keeps some room for liquid: the inner half size never falls below 0.05.
constexpr float kMaxGlass = 0.9f;
constexpr float kFarAbove = 1e9f;  // a band top past the last boundary
// Bubbles: radius per unit of size, in cells, and its limits.
constexpr float kBubbleRadius = 0.06f, kSmallestBubble = 0.02f, kLargestBubble = 0.45f;
// The drawn box reaches this far (container units) past what the liquid fills.
constexpr float kBoxMargin = 1e-3f;

// The cylinder leaves the switch and shares code 1 with any value not listed.
int ShapeCode(LiquidShape s) {
    switch (s) {
        case LiquidShape::Sphere:
            return 0;
        case LiquidShape::Cube:
            return 2;
        case LiquidShape::Cylinder:
            break;
    }
    return 1;
}

bool DrawsGlass(LiquidDetail d) {
    return d == LiquidDetail::SingleLiquid || d == LiquidDetail::MultipleLayers;
}

// The scale brightens the colour only; alpha passes unchanged.
Vector4 Rgba(const Color& c, float scale = 1) {
    return Vector4(c.r * scale, c.g * scale, c.b * scale, c.a);
}

// Size 1 gives 0.06, size 0.1 is raised to 0.02 and size 10 is lowered to 0.45.
float BubbleRadius(float size) {
    return std::clamp(kBubbleRadius * size, kSmallestBubble, kLargestBubble);
}

// Reads the bubble opacity in bandLook.y, so the bands must be filled first. One band that shows
// bubbles is enough.
bool ShowsBubbles(const LiquidVolume& v, const LiquidValues& values) {
    if (v.bubblesAmount <= 0 || v.bubblesBrightness <= 0) return false;
    for (int i = 0; i < values.bandCount; ++i)
        if (values.bandLook[i].y > 0) return true;
    return false;
}

// The whole container with glass or smoke; else the inner shape up to the level.
void PlaceBox(LiquidValues& out) {
    if (out.glass || out.smoke) {
        out.boxCentre = Vector4(0);
        out.boxSize = Vector4(1, 1, 1, 0);
        return;
    }
    // With inner 0.4 and the level at 0, r is 0.401 and top 0.001: the box is 0.402 high, centred
    // at -0.2, and spans -0.401 to 0.001.
    const float r = out.inner + kBoxMargin;
    const float top = std::min(out.levelY, out.inner) + kBoxMargin;
    out.boxCentre = Vector4(0, (top - r) / 2, 0, 0);
    out.boxSize = Vector4(2 * r, std::max(top + r, 0.0f), 2 * r, 0);
}

}  // namespace

// Bit i selects kNames[i], so the order of the names must match the variant flags. Variant 5, bits
// 0 and 2, gives LIQUID_PROFILED and LIQUID_SMOKE.
std::vector<std::string> GlLiquidRenderer::KeywordNames(unsigned variant) {
    static const char* const kNames[] = {"LIQUID_PROFILED", "LIQUID_BUBBLES", "LIQUID_SMOKE",
                                         "LIQUID_GLASS", "LIQUID_DEPTH"};
    std::vector<std::string> out;
    for (unsigned i = 0; i < std::size(kNames); ++i)
        if (variant & (1u << i)) out.push_back(kNames[i]);
    return out;
}

unsigned GlLiquidRenderer::VariantOf(const LiquidVolume& volume, const LiquidValues& values) {
    unsigned variant = 0;
    if (values.profiled) variant |= kProfiled;
    if (ShowsBubbles(volume, values)) variant |= kBubbles;
    if (values.smoke) variant |= kSmoke;
    if (values.glass) variant |= kGlass;
    return variant;
}

// Returns nullptr for anything but a cylinder with a non-empty mesh. The pointer leads into the
// cache and a later call may erase or replace its entry, so the caller copies what it needs at
// once.
const ContainerProfile* GlLiquidRenderer::ProfileOf(const LiquidVolume& volume) {
    if (volume.shape != LiquidShape::Cylinder) return nullptr;
    auto* filter = volume.gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->vertexCount() == 0) return nullptr;
    const std::shared_ptr<Mesh>& mesh = filter->sharedMesh;
    auto it = profiles_.find(mesh.get());
    // The address alone does not identify a mesh, as a new one may reuse a freed address; the weak
    // pointer detects that, and the revision detects edits to the same mesh.
    if (it == profiles_.end() || it->second.mesh.lock() != mesh ||
        it->second.revision != mesh->revision()) {
        // A mesh seen anew: forget those that have gone, then cut this one.
        std::erase_if(profiles_, [](const auto& entry) { return entry.second.mesh.expired(); });
        it = profiles_
                 .insert_or_assign(
                     mesh.get(), CachedProfile{mesh, mesh->revision(), ContainerProfile::Of(*mesh)})
                 .first;
    }
    return &it->second.profile;
}

// Container space is the unit cube around the origin, stretched here over the mesh's bounds. For
// bounds centred at (0, 1, 0) with size 2, the container point (0, 0.5, 0) becomes (0, 2, 0) in
// the object's space.
Matrix4 GlLiquidRenderer::ContainerToWorld(const LiquidVolume& volume) {
    Bounds box(Vector3(0), Vector3(1));
    if (auto* filter = volume.gameObject()->GetComponent<MeshFilter>())
        if (filter->sharedMesh && filter->sharedMesh->vertexCount() > 0)
            box = filter->sharedMesh->bounds();
    // A flat mesh has a zero extent, which would make the matrix impossible to invert in ValuesOf.
    Vector3 size = glm::max(box.size(), Vector3(1e-4f));
    Matrix4 local = glm::scale(glm::translate(Matrix4(1), box.center), size);
    return volume.transform().localToWorldMatrix() * local;
}

LiquidValues GlLiquidRenderer::ValuesOf(const LiquidVolume& v, const Placement& placement) {
    const LiquidStack stack = LiquidStack::Of(v);
    // Container space runs from -0.5 to 0.5, so a glass thickness of 0.2 leaves an inner half size
    // of 0.4. A fill fraction of 0.25 then lies at height -0.2.
    const float inner = 0.5f * (1 - std::clamp(v.glassThickness, 0.0f, kMaxGlass));
    auto height = [&](float fraction) { return -inner + 2 * inner * fraction; };
    LiquidValues out;
    out.worldToContainer = glm::inverse(placement.containerToWorld);
    out.containerToClip = placement.viewProjection * placement.containerToWorld;
    out.eye = Vector4(Vector3(out.worldToContainer * Vector4(placement.eye, 1)), 1);
    out.eyeClip = out.containerToClip * out.eye;
    out.shape = ShapeCode(v.shape);
    out.inner = inner;
    out.glass = DrawsGlass(v.detail) ? 1 : 0;
    out.levelY = height(stack.level());

    out.bandCount = std::min<int>(int(stack.bands().size()), LiquidValues::kBands);
    // Unused bands and the last used one keep this far top, so the last band has no boundary above
    // it.
    for (int i = 0; i < LiquidValues::kBands; ++i)
        out.bandTop[i].x = kFarAbove;
    for (int i = 0; i < out.bandCount; ++i) {
        const LiquidBand& b = stack.bands()[i];
        if (i + 1 < out.bandCount) out.bandTop[i].x = height(b.top);
        out.bandColor[i] = Rgba(b.color);
        out.bandLook[i] = Vector4(b.murkiness, b.bubblesOpacity, 0, 0);
    }
    out.smoothing = v.contactSurfaceSmoothing * kSmoothingPerUnit;
    out.foamColor = Rgba(v.foamColor);
    // The thickness is a fraction of the inner height: 0.1 with inner 0.4 gives 0.08.
    out.foamThickness = std::max(v.foamThickness, 0.0f) * 2 * inner;

    out.bubbles = Vector4(float(v.bubblesAmount), v.bubblesScale, BubbleRadius(v.bubblesSizeMin),
                          BubbleRadius(v.bubblesSizeMax));
    // The remainder keeps the seed small enough for a float to hold exactly: 12345 becomes 345.
    out.bubbleMotion =
        Vector3(v.bubblesVerticalSpeed, v.bubblesBrightness, float(v.bubblesSeed % 1000));
    out.smoke = v.smokeEnabled ? 1 : 0;
    out.dither = v.ditherStrength;

    out.lightCount =
        v.pointLightsEnabled ? std::min<int>(int(v.pointLights.size()), kMaxLights) : 0;
    for (int i = 0; i < out.lightCount; ++i) {
        const LiquidPointLight& light = v.pointLights[i];
        // w holds the reciprocal of the range, 0.2 for a range of 5; the lower limit avoids
        // dividing by zero.
        out.lightPosition[i] = Vector4(light.position, 1 / std::max(light.range, 1e-4f));
        out.lightColor[i] = Rgba(light.color, light.intensity);
    }
    out.scattering = Vector2(v.pointLightsScatteringAmount, v.pointLightsIntensity);

    const ContainerProfile* profile = ProfileOf(v);
    out.profiled = profile ? 1 : 0;
    // The radii are scaled by inner so that the profile shrinks with the glass thickness.
    if (profile)
        for (int i = 0; i < ContainerProfile::kSamples && i < LiquidValues::kProfile; ++i)
            out.profile[i].x = inner * profile->radius[size_t(i)];
    // Comes last because it reads glass, smoke, inner and levelY.
    PlaceBox(out);
    return out;
}

int GlLiquidRenderer::Add(const LiquidVolume& volume, const Placement& placement) {
    frame_.push_back(ValuesOf(volume, placement));
    return int(frame_.size()) - 1;
}

// A volume's range of the buffer: its values, rounded up to the driver's offset alignment.
size_t GlLiquidRenderer::SlotBytes() {
    if (!slotBytes_) {
        // GL accepts only range offsets that are multiples of this alignment. For example, 700
        // bytes at an alignment of 256 take a slot of 768.
        const size_t align = GlUniformBuffer::OffsetAlignment();
        slotBytes_ = (sizeof(LiquidValues) + align - 1) / align * align;
    }
    return slotBytes_;
}

void GlLiquidRenderer::Upload() {
    if (frame_.empty()) return;
    if (!buffer_) buffer_ = std::make_unique<GlUniformBuffer>();
    const size_t slot = SlotBytes();
    // Clearing the whole array leaves zeros in the padding between slots.
    bytes_.assign(slot * frame_.size(), 0);
    for (size_t i = 0; i < frame_.size(); ++i)
        std::memcpy(bytes_.data() + i * slot, &frame_[i], sizeof(LiquidValues));
    buffer_->Upload(bytes_.data(), bytes_.size());
}

void GlLiquidRenderer::Bind(int slot) const {
    // An invalid slot, or a call before the first Upload, leaves the current binding as it is.
    if (!buffer_ || slot < 0 || size_t(slot) >= frame_.size()) return;
    buffer_->BindRange(kLiquidBlockBinding, size_t(slot) * slotBytes_, sizeof(LiquidValues));
}

}  // namespace wb
