// The physics scene as the game sees it: gravity, ray casts with a length and a layer mask,
// and the mask constants. Queries see the colliders of active objects at their transforms
// of the moment (changes made since the last step are taken up first).
#pragma once

#include <limits>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace wb {

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr Vector3 DefaultGravity{0, -9.81f, 0};

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // The nearest collider hit by `ray` within `maxDistance` on a layer of `layerMask`.
    // Colliders whose inside holds the ray's origin are not hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);

    // Takes up transform and collider changes now (steps and queries do it themselves).
    static void SyncTransforms();
};

}  // namespace wb
