// Physics components declared in data files, and the sphere primitive's collider.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace wb::test {
namespace {

// Builds scene objects from JSON text and checks that the physics components come out with the
// declared fields and act on the simulation. Build parses the text, creates the objects in the
// default world and returns the first root, or null if there is none, so callers check the pointer
// before using it. Raycasts then show whether a collider really exists in the physics world,
// beyond its fields being set. The last two tests create their objects in code instead.
GameObject* Build(const std::string& json) {
    std::string error;
    auto value = Value::Parse(json, error);
    EXPECT_TRUE(value) << error;
    std::vector<GameObject*> roots;
    ObjectBuilder builder(World::Default(), "test.json", false);
    EXPECT_TRUE(builder.BuildScene(*value, &roots))
        << (Debug::Lines().empty() ? "" : Debug::Lines().back());
    return roots.empty() ? nullptr : roots[0];
}

TEST_F(PhysicsTest, ComponentsAndFieldsComeFromDataFiles) {
    GameObject* o = Build(R"([{"name": "Ball", "position": [0, 5, 0], "components": [
        {"type": "SphereCollider", "radius": 0.25, "center": [0, 1, 0]},
        {"type": "Rigidbody", "mass": 2, "useGravity": false, "drag": 0.5}]}])");
    ASSERT_NE(o, nullptr);
    auto* sphere = o->GetComponent<SphereCollider>();
    auto* rb = o->GetComponent<Rigidbody>();
    ASSERT_TRUE(sphere && rb);
    EXPECT_FLOAT_EQ(sphere->radius, 0.25f);
    EXPECT_FLOAT_EQ(rb->mass, 2);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_FLOAT_EQ(rb->drag, 0.5f);
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(o->transform().position().y, 5);  // no gravity
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    // The collider's centre lies 1 above the object at y = 5, and its radius is 0.25, so a ray
    // from above meets it at 5 + 1 + 0.25 = 6.25.
    EXPECT_NEAR(hit.point.y, 6.25f, 1e-3f);
}

TEST_F(PhysicsTest, AMeshColliderCanStartSwitchedOff) {
    // One object carries three colliders; the one that is switched off must not keep the others
    // from being built with their fields.
    GameObject* o = Build(R"([{"name": "Surface", "components": [
        {"type": "MeshCollider", "enabled": false},
        {"type": "BoxCollider", "size": [2, 2, 2]},
        {"type": "CapsuleCollider", "height": 3, "direction": 2}]}])");
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->GetComponent<MeshCollider>()->enabled());
    EXPECT_EQ(o->GetComponent<BoxCollider>()->size, Vector3(2));
    EXPECT_EQ(o->GetComponent<CapsuleCollider>()->direction, 2);
}

TEST_F(PhysicsTest, AnEnabledMeshColliderWithoutTrianglesSaysSoAndIsBuiltOnceItHasThem) {
    GameObject* o = GameObject::Create("Surface");
    auto* mesh = o->AddComponent<MeshCollider>();
    // The collider is enabled but has no shape yet, so the ray finds nothing, and the message is
    // already logged before any step has run.
    EXPECT_FALSE(Physics::Raycast(Ray({0.1f, 5, 0.1f}, {0, -1, 0})));
    EXPECT_EQ(Debug::Count("Surface: the mesh collider has no mesh"), 1);
    h.RunFor(0.1);
    EXPECT_EQ(Debug::Count("Surface: the mesh collider has no mesh"), 1);  // said once
    TriangleMesh quad;
    // A flat square at height 0, from -1 to 1 in x and z, so the ray at (0.1, 0.1) falls well
    // inside it.
    quad.positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    // Giving the mesh is enough: the ray below hits at once, without a step or switching the
    // collider on again.
    mesh->SetMesh(quad);
    EXPECT_TRUE(Physics::Raycast(Ray({0.1f, 5, 0.1f}, {0, -1, 0})));
}

TEST_F(PhysicsTest, TheSpherePrimitiveColliderHasRadiusHalfTheScale) {
    GameObject* s = MakeSphere({0, 0, 0}, 0.3f);
    // The radius is in the object's own units and stays 0.5 at any scale. The world bounds include
    // the scale: 0.5 * 0.3 = 0.15.
    EXPECT_FLOAT_EQ(s->GetComponent<SphereCollider>()->radius, 0.5f);
    EXPECT_NEAR(s->GetComponent<SphereCollider>()->bounds().extents.x, 0.15f, 1e-6f);
}

}  // namespace
}  // namespace wb::test
