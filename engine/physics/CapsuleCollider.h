// A capsule collider: a cylinder with half-sphere caps, `height` long overall (never less
// than its diameter) along the local axis `direction` (0 x, 1 y, 2 z).
#pragma once

#include "engine/physics/Collider.h"

namespace wb {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    Vector3 center{0, 0, 0};

    ColliderShape Shape() const override;
};

}  // namespace wb
