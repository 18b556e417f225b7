/*
 * Takes a snapshot of the editable layer list for drawing and lets point lights wander inside the
 * container. Enabling the component rebuilds, which replaces the snapshot and, in the layered
 * details, overwrites `level`, so a level set by code lasts only until the next rebuild. Each
 * frame the lights that Update moves step towards their targets and choose a new one on arrival.
 */
#include "engine/liquid/LiquidVolume.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/liquid/LiquidComponents.h"

namespace wb {
namespace {

constexpr float kHalf = 0.5f;  // the container is the unit cube around its object's origin

Vector3 RandomPointInContainer() {
    return {Random::Range(-kHalf, kHalf), Random::Range(-kHalf, kHalf),
            Random::Range(-kHalf, kHalf)};
}

Vector3 ClampToContainer(const Vector3& p) {
    return glm::clamp(p, Vector3(-kHalf), Vector3(kHalf));
}

}  // namespace

bool LiquidVolume::IsLayered() const {
    return detail == LiquidDetail::MultipleLayers || detail == LiquidDetail::MultipleLayersNoGlass;
}

// The copy and the count happen in every detail; single-liquid details return before `level` is
// touched. Amounts 0.5, 0.4 and 0.3 add up to 1.2 and give level 1; an empty list gives level 0.
void LiquidVolume::Rebuild() {
    drawn_ = layers;
    ++rebuilds_;
    if (!IsLayered()) return;
    float sum = 0;
    for (const LiquidLayer& l : layers)
        sum += l.amount;
    level = std::min(sum, 1.0f);
}

void LiquidVolume::RandomizePointLights() {
    for (LiquidPointLight& light : pointLights) {
        light.position = RandomPointInContainer();
        light.target = RandomPointInContainer();
    }
}

void LiquidVolume::OnEnable() {
    Rebuild();
}

void LiquidVolume::Update() {
    if (!pointLightsEnabled) return;
    for (LiquidPointLight& light : pointLights)
        MoveLight(light, Time::deltaTime);
}

void LiquidVolume::MoveLight(LiquidPointLight& light, float dt) {
    Vector3 toTarget = light.target - light.position;
    float distance = glm::length(toTarget);
    float step = light.moveSpeed * dt;
    // The strict comparison sends a light already at its target with a zero step to the arrival
    // branch, so the division below never sees a zero distance there. With distance 0.04 and step
    // 0.01 the light covers a quarter of toTarget.
    if (distance > step) {
        light.position += toTarget * (step / distance);
        return;
    }
    light.position = light.target;
    // A random point spans -0.5..0.5 on each axis, so doubling it makes the offset span the full
    // radius both ways: 0.2 gives -0.2..0.2. The clamp keeps targets near a wall inside the
    // container.
    Vector3 offset = RandomPointInContainer() * (2 * light.randomTargetRadius);
    light.target = ClampToContainer(light.position + offset);
}

void LiquidVolume::Reflect(ComponentTypeBuilder<LiquidVolume>& t) {
    t.Field("renderQueue", &LiquidVolume::renderQueue)
        .Field("shape", &LiquidVolume::shape)
        .Field("detail", &LiquidVolume::detail)
        .Field("level", &LiquidVolume::level)
        .Field("glassThickness", &LiquidVolume::glassThickness)
        .Field("layers", &LiquidVolume::layers)
        .Field("pointLightsEnabled", &LiquidVolume::pointLightsEnabled)
        .Field("pointLightsScatteringAmount", &LiquidVolume::pointLightsScatteringAmount)
        .Field("pointLightsIntensity", &LiquidVolume::pointLightsIntensity)
        .Field("bubblesSeed", &LiquidVolume::bubblesSeed)
        .Field("bubblesAmount", &LiquidVolume::bubblesAmount)
        .Field("bubblesScale", &LiquidVolume::bubblesScale)
        .Field("bubblesSizeMin", &LiquidVolume::bubblesSizeMin)
        .Field("bubblesSizeMax", &LiquidVolume::bubblesSizeMax)
        .Field("bubblesVerticalSpeed", &LiquidVolume::bubblesVerticalSpeed)
        .Field("bubblesBrightness", &LiquidVolume::bubblesBrightness)
        .Field("foamThickness", &LiquidVolume::foamThickness)
        .Field("foamColor", &LiquidVolume::foamColor)
        .Field("smokeEnabled", &LiquidVolume::smokeEnabled)
        .Field("ditherStrength", &LiquidVolume::ditherStrength)
        .Field("contactSurfaceSmoothing", &LiquidVolume::contactSurfaceSmoothing);
}

}  // namespace wb
