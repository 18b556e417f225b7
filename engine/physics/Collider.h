// Base of the colliders. A collider is a shape on its object's layer that follows the
// object's transform; while its object is active and it is enabled it takes part in
// contacts and ray casts. With a Rigidbody on the same object it is part of that body;
// otherwise it is a static collider (moved, not pushed, when its transform changes).
// Copies (Instantiate) get their own physics objects; nothing is shared.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace wb {

class Rigidbody;
namespace physics_detail {
struct Access;
}  // namespace physics_detail

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    // The shape in the object's local units, before its scale.
    virtual ColliderShape Shape() const = 0;

    // World axis-aligned box around the collider at its object's placement now.
    Bounds bounds() const;
    // Casts `ray` against this collider alone; false when the collider is switched off,
    // its object hidden, or the ray misses within `maxDistance`.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The body this collider belongs to, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend struct physics_detail::Access;
    physics_detail::PhysicsLink link_;
};

}  // namespace wb
