// Contact reports: one OnCollisionEnter per touch, with the other object's tag; a sphere on
// the bowl mesh either way round; switched-off colliders; handlers that hide their object;
// sleeping bodies and removed supports.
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

// A sphere landing on the bowl mesh is reported once to each of the two, with the normal
// pointing from the other toward the receiver and the point on the bowl's surface, whether
// the bowl or the sphere joined the scene first (the pair is then met in either order).
TEST_F(PhysicsTest, ASphereLandingOnTheBowlIsReportedWhicheverJoinedFirst) {
    struct Landing {
        GameObject* bowl;
        GameObject* sphere;
    };
    Landing bowlFirst;
    bowlFirst.bowl = MakeBowl({0, 0, 0});
    bowlFirst.sphere = DropSphere({0.5f, 1.5f, 0}, 0.3f);
    Landing sphereFirst;
    sphereFirst.sphere = DropSphere({10.5f, 1.5f, 0}, 0.3f);
    sphereFirst.bowl = MakeBowl({10, 0, 0});
    for (const Landing& l : {bowlFirst, sphereFirst}) {
        l.sphere->AddComponent<CollisionLog>();
        l.bowl->AddComponent<CollisionLog>();
    }
    h.RunFor(3.0);

    for (const Landing& l : {bowlFirst, sphereFirst}) {
        SCOPED_TRACE(l.bowl == bowlFirst.bowl ? "bowl first" : "sphere first");
        const auto& sphereHits = l.sphere->GetComponent<CollisionLog>()->hits;
        const auto& bowlHits = l.bowl->GetComponent<CollisionLog>()->hits;
        ASSERT_EQ(sphereHits.size(), 1u);
        ASSERT_EQ(bowlHits.size(), 1u);
        const Collision& c = sphereHits[0];
        EXPECT_EQ(c.collider, l.bowl->GetComponent<MeshCollider>());
        EXPECT_EQ(bowlHits[0].collider, l.sphere->GetComponent<SphereCollider>());
        // It lands where the bowl rises 0.375 for 1 outward: up and toward the axis.
        EXPECT_GT(c.normal.y, 0.85f);
        EXPECT_LT(c.normal.x, -0.2f);
        EXPECT_NEAR(glm::dot(bowlHits[0].normal, c.normal), -1, 1e-4f);
        Vector3 local = c.point - l.bowl->transform().position();
        float r = glm::length(Vector2(local.x, local.z));
        EXPECT_NEAR(local.y, 1.5f * (r / 2) * (r / 2), 0.03f);
        // And rolls down to rest at the bottom.
        Vector3 rest = l.sphere->transform().position() - l.bowl->transform().position();
        EXPECT_LT(glm::length(Vector2(rest.x, rest.z)), 0.2f);
        EXPECT_NEAR(rest.y, 0.15f, 0.02f);
    }
}

// A kinematic body made of a bowl mesh and a box: what lands in the bowl is reported once,
// as touching the mesh collider (a contact on a mesh inside a body names a triangle, not the
// body's collider).
TEST_F(PhysicsTest, LandingOnTheMeshOfABodyWithSeveralCollidersReportsTheMesh) {
    GameObject* holder = MakeBowl({0, 0, 0});
    holder->AddComponent<BoxCollider>()->center = {10, 0, 0};
    holder->AddComponent<Rigidbody>()->isKinematic = true;
    for (bool sphere : {true, false}) {
        SCOPED_TRACE(sphere ? "a sphere" : "a box");
        const Vector3 from{0.6f, 1.5f, 0};
        GameObject* o = sphere ? DropSphere(from, 0.3f) : MakeBox(from, Vector3(0.3f));
        if (!sphere) o->AddComponent<Rigidbody>();
        auto* log = o->AddComponent<CollisionLog>();
        h.RunFor(2.0);
        ASSERT_EQ(log->hits.size(), 1u);
        EXPECT_EQ(log->hits[0].collider, holder->GetComponent<MeshCollider>());
        EXPECT_LT(o->transform().position().y, 0.6f);  // rests in the bowl
        GameObject::Destroy(o);
    }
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
