// Contact reports: one OnCollisionEnter per touch, with the other object's tag; switched-off
// colliders; handlers that hide their object; sleeping bodies and removed supports.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace wb::test {
namespace {

// Hides its object on touching a collider tagged "DestroySphere" and switches its gravity
// off, as a breaking water baby does.
class BreakOnTag : public Component {
public:
    int breaks = 0;
    void OnCollisionEnter(const Collision& c) override {
        if (!c.gameObject->CompareTag("DestroySphere")) return;
        ++breaks;
        gameObject()->GetComponent<Rigidbody>()->useGravity = false;
        gameObject()->SetActive(false);
    }
};

TEST_F(PhysicsTest, FallingOnATaggedColliderReportsOneEnterWithThatTag) {
    GameObject* ground = MakeBox({0, -0.5f, 0}, {10, 1, 10}, "DestroySphere");
    auto* groundLog = ground->AddComponent<CollisionLog>();
    GameObject* s = DropSphere({0, 3, 0});
    auto* log = s->AddComponent<CollisionLog>();
    h.RunFor(3.0);

    ASSERT_EQ(log->tags, std::vector<std::string>{"DestroySphere"});
    const Collision& c = log->hits[0];
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.thisCollider, s->GetComponent<SphereCollider>());
    EXPECT_NEAR(c.normal.y, 1, 1e-3f);
    // Between the two surfaces, which overlap by at most one step of the fall.
    EXPECT_LT(c.point.y, 0.01f);
    EXPECT_GT(c.point.y, -0.15f);
    EXPECT_LT(c.relativeVelocity.y, -6.0f);  // fell 2.5 m: about 7 m/s

    // The ground hears of the sphere once, the normal turned toward the ground.
    ASSERT_EQ(groundLog->hits.size(), 1u);
    EXPECT_EQ(groundLog->hits[0].gameObject, s);
    EXPECT_EQ(groundLog->hits[0].rigidbody, s->GetComponent<Rigidbody>());
    EXPECT_NEAR(groundLog->hits[0].normal.y, -1, 1e-3f);
}

TEST_F(PhysicsTest, RestingOnAnUntaggedBodyReportsItOnceAndNothingElse) {
    MakeBox({0, -0.5f, 0}, {10, 1, 10});
    MakeBox({30, -0.5f, 0}, {10, 1, 10}, "DestroySphere");
    GameObject* s = DropSphere({0, 1, 0});
    auto* log = s->AddComponent<CollisionLog>();
    auto* breaker = s->AddComponent<BreakOnTag>();
    h.RunFor(4.0);
    EXPECT_EQ(log->tags, std::vector<std::string>{"Untagged"});
    EXPECT_EQ(breaker->breaks, 0);
    EXPECT_TRUE(s->activeSelf());
    EXPECT_NEAR(s->transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsTest, ANewTouchAfterSeparatingIsReportedAgain) {
    MakeBox({0, -0.5f, 0}, {10, 1, 10});
    GameObject* s = DropSphere({0, 0.6f, 0});
    auto* log = s->AddComponent<CollisionLog>();
    h.RunFor(1.0);
    ASSERT_EQ(log->hits.size(), 1u);
    s->GetComponent<Rigidbody>()->SetVelocity({0, 4, 0});
    h.RunFor(0.3);
    EXPECT_GT(s->transform().position().y, 1.0f);
    EXPECT_EQ(log->hits.size(), 1u);  // in the air
    h.RunFor(2.0);
    EXPECT_EQ(log->hits.size(), 2u);
}

TEST_F(PhysicsTest, ASwitchedOffMeshColliderLetsTheSphereThrough) {
    GameObject* bowl = MakeBowl({0, 0, 0}, "DestroySphere");
    bowl->GetComponent<MeshCollider>()->SetEnabled(false);
    GameObject* s = DropSphere({0, 2, 0}, 0.3f);
    auto* log = s->AddComponent<CollisionLog>();
    h.RunFor(1.5);
    EXPECT_LT(s->transform().position().y, -3.0f);
    EXPECT_TRUE(log->hits.empty());

    // Switched on, it catches the next sphere.
    bowl->GetComponent<MeshCollider>()->SetEnabled(true);
    GameObject* second = DropSphere({0, 2, 0}, 0.3f);
    auto* secondLog = second->AddComponent<CollisionLog>();
    h.RunFor(2.0);
    EXPECT_GT(second->transform().position().y, 0.1f);
    EXPECT_EQ(secondLog->tags, std::vector<std::string>{"DestroySphere"});
}

TEST_F(PhysicsTest, AHandlerMayHideItsObjectAndTheObjectMayComeBack) {
    GameObject* ground = MakeBox({0, -0.5f, 0}, {10, 1, 10}, "DestroySphere");
    auto* groundLog = ground->AddComponent<CollisionLog>();
    GameObject* s = DropSphere({0, 2, 0});
    auto* breaker = s->AddComponent<BreakOnTag>();
    h.RunFor(2.0);
    EXPECT_EQ(breaker->breaks, 1);
    EXPECT_FALSE(s->activeSelf());
    EXPECT_EQ(groundLog->hits.size(), 1u);  // the ground heard of it although it broke
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), 4.0f));

    // Shown again higher up with gravity on, it falls and breaks again.
    s->transform().SetPosition({0, 3, 0});
    s->GetComponent<Rigidbody>()->useGravity = true;
    s->SetActive(true);
    h.RunFor(2.0);
    EXPECT_EQ(breaker->breaks, 2);
    EXPECT_EQ(groundLog->hits.size(), 2u);
}

TEST_F(PhysicsTest, ASleepingBodyFallsWhenItsSupportIsSwitchedOff) {
    GameObject* ground = MakeBox({0, -0.5f, 0}, {10, 1, 10});
    GameObject* s = DropSphere({0, 0.6f, 0});
    h.RunFor(5.0);
    ASSERT_TRUE(s->GetComponent<Rigidbody>()->IsSleeping());
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    h.RunFor(1.0);
    EXPECT_LT(s->transform().position().y, -2.0f);
}

TEST_F(PhysicsTest, ASleepingBodyIsCaughtByAColliderSwitchedOnAroundIt) {
    MakeBox({0, -0.5f, 0}, {10, 1, 10});
    GameObject* s = DropSphere({0, 0.6f, 0});
    auto* log = s->AddComponent<CollisionLog>();
    h.RunFor(5.0);
    ASSERT_TRUE(s->GetComponent<Rigidbody>()->IsSleeping());
    GameObject* wall = MakeBox({0.9f, 0.5f, 0}, {1, 1, 1}, "DestroySphere");
    (void)wall;
    h.RunFor(0.5);
    EXPECT_EQ(log->tags, (std::vector<std::string>{"Untagged", "DestroySphere"}));
    EXPECT_LT(s->transform().position().x, -0.05f);  // pushed out of the new box
}

}  // namespace
}  // namespace wb::test
