// Registration of the physics components for data files, and the collider the sphere
// primitive carries.
//
// Data-file names and fields:
//   SphereCollider  radius (0.5), center
//   BoxCollider     size ([1, 1, 1]), center
//   CapsuleCollider radius (0.5), height (2), direction (1 = y), center
//   MeshCollider    (its triangles come from code: MeshCollider::SetMesh)
//   Rigidbody       mass (1), drag (0), angularDrag (0.05), useGravity (true),
//                   isKinematic (false), freezeRotation (false)
// Every component also takes "enabled".
#pragma once

namespace wb {

class GameObject;
class SphereCollider;

void RegisterPhysicsComponents();

// The collider of the sphere primitive: radius 0.5 around the object's origin, so a
// unit-diameter sphere mesh is matched, and scaled with the object (largest scale axis).
SphereCollider* AddSphereCollider(GameObject* object);

}  // namespace wb
