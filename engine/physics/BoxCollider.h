// A box collider: `size` edge lengths around `center`, in the object's local axes.
#pragma once

#include "engine/physics/Collider.h"

namespace wb {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    Vector3 center{0, 0, 0};

    ColliderShape Shape() const override;
};

}  // namespace wb
