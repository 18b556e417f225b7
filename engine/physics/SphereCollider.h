// A sphere collider. The sphere primitive carries one of radius 0.5 (a unit-diameter sphere,
// scaled with the object by its largest scale axis); see AddSphereCollider.
#pragma once

#include "engine/physics/Collider.h"

namespace wb {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Vector3 center{0, 0, 0};

    ColliderShape Shape() const override;
};

}  // namespace wb
