#include "engine/render/gl/GlLiquidRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/liquid/LiquidStack.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {

constexpr float kSmoothingPerUnit = 0.002f;
constexpr float kMaxGlass = 0.9f;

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

Vector4 Rgba(const Color& c, float scale = 1) {
    return Vector4(c.r * scale, c.g * scale, c.b * scale, c.a);
}

}  // namespace

const GlLiquidRenderer::Locations& GlLiquidRenderer::LocationsOf(const GlProgram& p) {
    auto it = locations_.find(p.id);
    if (it != locations_.end()) return it->second;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    Locations l{at("wb_LiquidWorldToContainer"),
                at("wb_LiquidShape"),
                at("wb_LiquidInner"),
                at("wb_LiquidGlass"),
                at("wb_LiquidLevelY"),
                at("wb_LiquidBandCount"),
                at("wb_LiquidBandTop"),
                at("wb_LiquidBandColor"),
                at("wb_LiquidBandLook"),
                at("wb_LiquidSmoothing"),
                at("wb_LiquidFoamColor"),
                at("wb_LiquidFoamThickness"),
                at("wb_LiquidBubbles"),
                at("wb_LiquidBubbleMotion"),
                at("wb_LiquidSmoke"),
                at("wb_LiquidDither"),
                at("wb_LiquidLightCount"),
                at("wb_LiquidLightPosition"),
                at("wb_LiquidLightColor"),
                at("wb_LiquidScattering"),
                at("wb_LiquidProfiled"),
                at("wb_LiquidProfile")};
    return locations_.emplace(p.id, l).first->second;
}

const ContainerProfile* GlLiquidRenderer::ProfileOf(const LiquidVolume& volume) {
    if (volume.shape != LiquidShape::Cylinder) return nullptr;
    auto* filter = volume.gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->vertexCount() == 0) return nullptr;
    const std::shared_ptr<Mesh>& mesh = filter->sharedMesh;
    auto it = profiles_.find(mesh.get());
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

Matrix4 GlLiquidRenderer::ContainerToWorld(const LiquidVolume& volume) {
    Bounds box(Vector3(0), Vector3(1));
    if (auto* filter = volume.gameObject()->GetComponent<MeshFilter>())
        if (filter->sharedMesh && filter->sharedMesh->vertexCount() > 0)
            box = filter->sharedMesh->bounds();
    Vector3 size = glm::max(box.size(), Vector3(1e-4f));
    Matrix4 local = glm::scale(glm::translate(Matrix4(1), box.center), size);
    return volume.transform().localToWorldMatrix() * local;
}

void GlLiquidRenderer::SetUniforms(const GlProgram& p, const LiquidVolume& v,
                                   const Matrix4& containerToWorld, float seconds) {
    const Locations& l = LocationsOf(p);
    const LiquidStack stack = LiquidStack::Of(v);
    const float inner = 0.5f * (1 - std::clamp(v.glassThickness, 0.0f, kMaxGlass));
    auto height = [&](float fraction) { return -inner + 2 * inner * fraction; };

    Matrix4 toContainer = glm::inverse(containerToWorld);
    glUniformMatrix4fv(l.worldToContainer, 1, GL_FALSE, glm::value_ptr(toContainer));
    glUniform1i(l.shape, ShapeCode(v.shape));
    glUniform1f(l.inner, inner);
    glUniform1i(l.glass, DrawsGlass(v.detail) ? 1 : 0);
    glUniform1f(l.levelY, height(stack.level()));

    const int bands = int(stack.bands().size());
    float tops[LiquidStack::kMaxBands] = {};
    Vector4 colors[LiquidStack::kMaxBands] = {}, looks[LiquidStack::kMaxBands] = {};
    for (int i = 0; i < bands; ++i) {
        const LiquidBand& b = stack.bands()[i];
        tops[i] = height(b.top);
        colors[i] = Rgba(b.color);
        looks[i] = Vector4(b.murkiness, b.bubblesOpacity, 0, 0);
    }
    glUniform1i(l.bandCount, bands);
    glUniform1fv(l.bandTop, LiquidStack::kMaxBands, tops);
    glUniform4fv(l.bandColor, LiquidStack::kMaxBands, glm::value_ptr(colors[0]));
    glUniform4fv(l.bandLook, LiquidStack::kMaxBands, glm::value_ptr(looks[0]));
    glUniform1f(l.smoothing, v.contactSurfaceSmoothing * kSmoothingPerUnit);
    glUniform4fv(l.foamColor, 1, glm::value_ptr(Rgba(v.foamColor)));
    glUniform1f(l.foamThickness, std::max(v.foamThickness, 0.0f) * 2 * inner);

    glUniform4f(l.bubbles, float(v.bubblesAmount), v.bubblesScale, v.bubblesSizeMin,
                v.bubblesSizeMax);
    glUniform4f(l.bubbleMotion, v.bubblesVerticalSpeed, v.bubblesBrightness,
                float(v.bubblesSeed % 1000), seconds);
    glUniform1i(l.smoke, v.smokeEnabled ? 1 : 0);
    glUniform1f(l.dither, v.ditherStrength);

    const int lights =
        v.pointLightsEnabled ? std::min<int>(int(v.pointLights.size()), kMaxLights) : 0;
    Vector4 positions[kMaxLights] = {}, lightColors[kMaxLights] = {};
    for (int i = 0; i < lights; ++i) {
        const LiquidPointLight& light = v.pointLights[i];
        positions[i] = Vector4(light.position, std::max(light.range, 1e-4f));
        lightColors[i] = Rgba(light.color, light.intensity);
    }
    glUniform1i(l.lightCount, lights);
    glUniform4fv(l.lightPosition, kMaxLights, glm::value_ptr(positions[0]));
    glUniform4fv(l.lightColor, kMaxLights, glm::value_ptr(lightColors[0]));
    glUniform2f(l.scattering, v.pointLightsScatteringAmount, v.pointLightsIntensity);

    const ContainerProfile* profile = ProfileOf(v);
    glUniform1i(l.profiled, profile ? 1 : 0);
    if (profile) glUniform1fv(l.profile, ContainerProfile::kSamples, profile->radius.data());
}

}  // namespace wb
