// One object of the Bullet world: a Rigidbody with the convex colliders of its object, or a
// single static collider. It remembers what it was built from (shapes, scale, settings,
// world matrix), so the scene can tell what changed since.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/BulletShape.h"

namespace wb {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace wb

namespace wb::physics_detail {

struct ColliderPart {
    Collider* collider = nullptr;
    uint64_t serial = 0;
    ColliderShape shape;  // unscaled, as built
    std::unique_ptr<BulletShape> bullet;
};

// Body settings that need the Bullet body built again when they change.
struct BuildSettings {
    float mass = 0;
    bool isKinematic = false;
    bool operator==(const BuildSettings&) const = default;
};

// Moves a kinematic body: Bullet reads the target placement from here each step.
class KinematicMotionState : public btMotionState {
public:
    void getWorldTransform(btTransform& t) const override { t = transform; }
    void setWorldTransform(const btTransform&) override {}
    btTransform transform = btTransform::getIdentity();
};

// Body settings applied in place; kept to touch Bullet only when one changes.
struct MotionSettings {
    float drag = -1;
    float angularDrag = -1;
    bool freezeRotation = false;
    Vector3 gravity{0, 0, 0};
    bool operator==(const MotionSettings&) const = default;
};

struct PhysicsObject {
    GameObject* gameObject = nullptr;
    Rigidbody* body = nullptr;  // nullptr: a static collider
    std::vector<ColliderPart> parts;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<KinematicMotionState> motion;
    std::unique_ptr<btRigidBody> object;
    Matrix4 matrix{1.0f};  // world matrix of the transform it was last placed at
    // World placement it was last given from its transform or wrote back to it.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};  // lossy scale the shapes were built at
    BuildSettings settings;
    MotionSettings applied;
    Vector3 preStepVelocity{0, 0, 0};
    btScalar radiusRatio = 1;  // a resized sphere's growth whose contacts are not yet moved

    bool IsDynamic() const;
    // The Bullet placement (position and rotation, no scale) it was last given.
    btTransform Placement() const { return ToBt(position, rotation); }
    bool IsCompound() const { return compound != nullptr; }
    // The collider behind a compound child index (or the only one).
    const ColliderPart* PartAt(int childIndex) const;
    // The collider a contact point names by its shape part and index. A compound's child
    // comes as part -1 and the child's index, but a contact with a triangle mesh inside a
    // compound carries the mesh's part and the triangle instead: that is the compound's
    // (first) mesh collider.
    const ColliderPart* PartTouched(int shapePart, int index) const;
};

// Builds the Bullet object for `body` (may be nullptr) and `colliders` of `object`, placed at
// the object's transform; nullptr when there is nothing to build (a static collider whose
// shape is unusable). Meshes are left out of bodies; use them as static colliders.
std::unique_ptr<PhysicsObject> BuildPhysicsObject(GameObject& object, Rigidbody* body,
                                                  const std::vector<Collider*>& colliders);

// How ReshapeInPlace gave an object its collider's new shape.
enum class ShapeChange {
    NeedsRebuild,   // not possible in place: a mesh, several colliders, a new kind or offset
    NewShape,       // a new Bullet shape on the same body
    SphereResized,  // the same Bullet sphere with a new radius
};

// Gives a single-collider object its collider's current shape and scale without building
// the body again (a sphere that grows keeps its body, velocity and contacts). For
// SphereResized, `radiusRatio` is the new radius over the old one.
ShapeChange ReshapeInPlace(PhysicsObject& rec, const Vector3& lossyScale, btScalar* radiusRatio);

// Bullet's damping for a drag: velocity falls by e^(-drag) per second.
btScalar DampingOf(float drag);

}  // namespace wb::physics_detail
