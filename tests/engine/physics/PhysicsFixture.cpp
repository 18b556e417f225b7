/*
 * Sets up the world of the physics tests and builds the objects placed in it. The constructor adds
 * the physics system before a test body runs, so the builders can attach colliders at once.
 * DropSphere is MakeSphere plus a Rigidbody; the other builders attach no body.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/Lathe.h"

namespace wb::test {

PhysicsTest::PhysicsTest() {
    RegisterPhysicsComponents();
    h.app().AddSystem(std::make_unique<PhysicsSystem>());
}

GameObject* PhysicsTest::MakeBowl(const Vector3& position, const std::string& tag) {
    GameObject* bowl = GameObject::Create("Bowl");
    bowl->tag = tag;
    bowl->transform().SetPosition(position);
    bowl->AddComponent<MeshCollider>()->SetMesh(BowlMesh());
    return bowl;
}

GameObject* PhysicsTest::MakeBox(const Vector3& position, const Vector3& size,
                                 const std::string& tag) {
    GameObject* box = GameObject::Create("Box");
    box->tag = tag;
    box->transform().SetPosition(position);
    box->AddComponent<BoxCollider>()->size = size;
    return box;
}

GameObject* PhysicsTest::MakeSphere(const Vector3& position, float scale) {
    GameObject* s = GameObject::Create("Sphere");
    s->transform().SetPosition(position);
    // The size goes on the transform, so a collider radius that a test sets later is still
    // multiplied by it.
    s->transform().SetLocalScale(Vector3(scale));
    AddSphereCollider(s);
    return s;
}

GameObject* PhysicsTest::DropSphere(const Vector3& position, float scale) {
    GameObject* s = MakeSphere(position, scale);
    s->AddComponent<Rigidbody>();
    return s;
}

}  // namespace wb::test
