/*
 * Registers the physics components by name with their editable fields, and equips the sphere
 * primitive with its collider.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace wb {

// The strings are what data files refer to: a C++ member can be renamed freely if its string
// stays, but changing a string breaks files that use it.
void RegisterPhysicsComponents() {
    RegisterComponent<SphereCollider>("SphereCollider")
        .Field("radius", &SphereCollider::radius)
        .Field("center", &SphereCollider::center);
    RegisterComponent<BoxCollider>("BoxCollider")
        .Field("size", &BoxCollider::size)
        .Field("center", &BoxCollider::center);
    // The direction arrives here as a plain integer with no range check; ColliderShape::Scaled
    // treats values outside 0..2 as y.
    RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction)
        .Field("center", &CapsuleCollider::center);
    RegisterComponent<MeshCollider>("MeshCollider");
    RegisterComponent<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
}

// A null object gives null. The radius is set explicitly, so the primitive does not depend on the
// component's default.
SphereCollider* AddSphereCollider(GameObject* object) {
    if (!object) return nullptr;
    auto* collider = object->AddComponent<SphereCollider>();
    collider->radius = 0.5f;
    return collider;
}

}  // namespace wb
