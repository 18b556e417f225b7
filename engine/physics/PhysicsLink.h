// The tie of a collider or body to its object in the physics scene (state of the physics
// scene, kept on the component). A copy of a component starts untied and at rest, so that
// Instantiate never shares Bullet objects between the original and the copy.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace wb::physics_detail {

struct PhysicsObject;

struct PhysicsLink {
    PhysicsObject* object = nullptr;  // the Bullet object it is part of, if built
    int part = 0;                     // its collider's index in that object
    bool registered = false;          // active and enabled: in the scene
    uint64_t serial = 0;              // a collider's number, given when it first joins
    // A body's motion while it has no Bullet object (hidden, or being rebuilt).
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }
};

}  // namespace wb::physics_detail
