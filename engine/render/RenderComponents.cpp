/*
 * Tells the component registry which components data files may name and which member each field
 * name fills. A Field call pairs the name written in the file with a member pointer; the readers
 * for the particle, light and camera enums, gradients and bursts are declared in RenderFields.h,
 * so a field of a new type needs a ReadValue overload as well.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSource.h"
#include "engine/render/RenderFields.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

void RegisterRenderComponents() {
    // The file's name for the field differs from the member it fills. A member can be renamed
    // freely, while changing a string here breaks existing data files.
    RegisterComponent<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh);
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("gradientTop", &Camera::gradientTop)
        .Field("gradientBottom", &Camera::gradientBottom)
        .Field("renderingPath", &Camera::renderingPath);
    // Data files use "type" for the component's own name, so the member Light::type is reached as
    // "lightType".
    RegisterComponent<Light>("Light")
        .Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    // Only settings are listed. Running state, such as the living particles and the cycle time, is
    // private to ParticleSystem and starts empty in a copy. A new setting needs a line here before
    // data files can set it.
    RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startLifetimeVariation", &ParticleSystem::startLifetimeVariation)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedVariation", &ParticleSystem::startSpeedVariation)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSizeVariation", &ParticleSystem::startSizeVariation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColorMax", &ParticleSystem::startColorMax)
        .Field("randomStartColor", &ParticleSystem::randomStartColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("randomSeed", &ParticleSystem::randomSeed);
    // No fields are chained here: this component names its own in ParticleSystemRenderer::Reflect,
    // so new ones belong there.
    RegisterComponent<ParticleSystemRenderer>("ParticleSystemRenderer");
}

}  // namespace wb
