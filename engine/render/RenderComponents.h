// Registers the render components with the component registry, so that scene and prefab
// files can declare them and Instantiate can copy them. Call once at start-up (calling it
// again is harmless). Fields, as data files write them:
//   MeshFilter              mesh (see MeshSource.h)
//   MeshRenderer            materials
//   Camera                  fieldOfView, nearClipPlane, farClipPlane, orthographic,
//                           orthographicSize, depth, clearFlags, backgroundColor,
//                           gradientTop, gradientBottom, renderingPath (a number)
//   Light                   lightType, color, intensity, range
//   ParticleSystem          duration, looping, playOnAwake, startLifetime(+Variation),
//                           startSpeed(+Variation), startSize(+Variation), startColor,
//                           startColorMax, randomStartColor, gravityModifier, maxParticles,
//                           simulationSpace, rateOverTime, bursts, shape, shapeAngle,
//                           shapeRadius, colorOverLifetime, sizeOverLifetimeEnd, randomSeed
//   ParticleSystemRenderer  materials, renderMode, lengthScale, velocityScale
#pragma once

namespace wb {

void RegisterRenderComponents();

}  // namespace wb
