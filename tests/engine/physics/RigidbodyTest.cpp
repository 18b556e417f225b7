// Rigid bodies: gravity, rest in a bowl, many bodies in a bowl, fast throws that must not
// pass through it, determinism, kinematic pushing, moving from code, resizing (touches that
// go on, sleeping neighbours woken) and copies.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/Lathe.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace wb::test {
namespace {

constexpr float kBowlRadius = 2.0f, kBowlDepth = 1.5f;  // BowlMesh() defaults

// Height of the bowl's inner surface at horizontal distance r from its axis.
float BowlSurface(float r) {
    return kBowlDepth * (r / kBowlRadius) * (r / kBowlRadius);
}

int StepsRun() {
    return static_cast<int>(std::lround(Time::fixedTime / Time::fixedDeltaTime));
}

TEST_F(PhysicsTest, FreeFallFollowsTheFixedStepsExactly) {
    GameObject* s = DropSphere({0, 10, 0});
    h.RunFor(1.0);
    int n = StepsRun();
    ASSERT_GE(n, 49);
    const float dt = 0.02f, g = 9.81f;
    // Bullet integrates velocity first, then position, once per step of exactly dt.
    EXPECT_NEAR(s->GetComponent<Rigidbody>()->velocity().y, -g * dt * n, 1e-3f);
    EXPECT_NEAR(s->transform().position().y, 10 - g * dt * dt * n * (n + 1) / 2, 1e-3f);
    EXPECT_FLOAT_EQ(s->transform().position().x, 0);
}

TEST_F(PhysicsTest, GravitySwitchAndWorldGravity) {
    GameObject* floating = DropSphere({0, 10, 0});
    floating->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* sideways = DropSphere({5, 10, 0});
    Physics::SetGravity({2, 0, 0});
    h.RunFor(1.0);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10);
    EXPECT_FLOAT_EQ(sideways->transform().position().y, 10);
    EXPECT_GT(sideways->transform().position().x, 5.9f);

    // Switching gravity back on lets the body fall from where it floats.
    floating->GetComponent<Rigidbody>()->useGravity = true;
    h.RunFor(0.5);
    EXPECT_GT(floating->transform().position().x, 0.2f);
}

TEST_F(PhysicsTest, SphereFallsIntoBowlAndComesToRest) {
    MakeBowl({0, 0, 0});
    GameObject* s = DropSphere({0.6f, 3, 0.2f}, 0.3f);
    h.RunFor(8.0);
    Vector3 p = s->transform().position();
    float r = glm::length(Vector2(p.x, p.z));
    EXPECT_LT(r, 0.3f);
    EXPECT_NEAR(p.y, BowlSurface(r) + 0.15f, 0.03f);
    EXPECT_LT(glm::length(s->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

void ExpectAllInTheBowl(const std::vector<GameObject*>& spheres) {
    for (GameObject* s : spheres) {
        Vector3 p = s->transform().position();
        float r = glm::length(Vector2(p.x, p.z));
        SCOPED_TRACE("sphere at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                     std::to_string(p.z));
        EXPECT_LT(r, kBowlRadius - 0.15f);
        // Above the inner surface (nothing sank through the mesh) and below the rim.
        EXPECT_GT(p.y, BowlSurface(r) + 0.15f - 0.02f);
        EXPECT_LT(p.y, kBowlDepth);
    }
}

bool AllAsleep(const std::vector<GameObject*>& spheres) {
    return std::all_of(spheres.begin(), spheres.end(),
                       [](GameObject* s) { return s->GetComponent<Rigidbody>()->IsSleeping(); });
}

TEST_F(PhysicsTest, ThirtySpheresDroppedIntoTheBowlStayInItAndComeToRest) {
    MakeBowl({0, 0, 0});
    std::vector<GameObject*> spheres;
    for (int i = 0; i < 30; ++i) {
        float r = Random::Range(-0.2f, 0.2f);
        spheres.push_back(DropSphere({0.3f + r, 7, 0.3f + r}, 0.3f));  // 7 m: 12 m/s on impact
        h.RunFor(0.1);
    }
    h.RunFor(6.0);
    ExpectAllInTheBowl(spheres);
    // The pile settles: within 20 s more every body sleeps, still in the bowl.
    for (int second = 0; second < 20 && !AllAsleep(spheres); ++second)
        h.RunFor(1.0);
    EXPECT_TRUE(AllAsleep(spheres));
    ExpectAllInTheBowl(spheres);
}

// Small fast spheres thrown into the bowl never get through it, at any of these speeds (a
// step of the fastest moves it many of its own diameters): while over the bowl, a sphere is
// never deeper in its surface than a little of its radius. Some may bounce out over the rim.
TEST_F(PhysicsTest, FastSpheresDoNotPassThroughTheBowl) {
    MakeBowl({0, 0, 0});
    struct Throw {
        Vector3 from, velocity;
    };
    const Throw kThrows[] = {
        {{0.2f, 3, 0.1f}, {0, -15, 0}},  {{0, 3, 0}, {0, -40, 0}},
        {{-0.3f, 4, 0.2f}, {0, -80, 0}}, {{-1.5f, 2, 0}, {30, -30, 0}},
        {{0, 2, 1.2f}, {0, -20, -40}},   {{0.7f, 3, -0.4f}, {-5, -60, 3}},
    };
    for (const Throw& t : kThrows) {
        GameObject* s = DropSphere(t.from, 0.3f);
        s->GetComponent<Rigidbody>()->SetVelocity(t.velocity);
        float deepest = 1;
        for (int frame = 0; frame < 30; ++frame) {
            h.RunFrame();
            Vector3 p = s->transform().position();
            float r = glm::length(Vector2(p.x, p.z));
            if (r < kBowlRadius) deepest = std::min(deepest, p.y - BowlSurface(r) - 0.15f);
        }
        EXPECT_GT(deepest, -0.04f)
            << "thrown at " << t.velocity.x << ", " << t.velocity.y << ", " << t.velocity.z;
        GameObject::Destroy(s);
    }
}

std::vector<Vector3> RunPile() {
    SceneHarness harness;
    harness.app().AddSystem(std::make_unique<PhysicsSystem>());
    GameObject* bowl = GameObject::Create("Bowl");
    bowl->AddComponent<MeshCollider>()->SetMesh(BowlMesh());
    std::vector<GameObject*> spheres;
    for (int i = 0; i < 8; ++i) {
        GameObject* s = GameObject::Create("Sphere");
        s->transform().SetPosition({0.1f * i, 2 + 0.4f * i, 0.05f * i});
        s->transform().SetLocalScale(Vector3(0.3f));
        AddSphereCollider(s);
        s->AddComponent<Rigidbody>();
        spheres.push_back(s);
    }
    harness.RunFor(3.0);
    std::vector<Vector3> out;
    for (GameObject* s : spheres)
        out.push_back(s->transform().position());
    return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameTrajectory) {
    std::vector<Vector3> first = RunPile();
    std::vector<Vector3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
    // The pile did move: the comparison is not between resting start positions.
    EXPECT_LT(first.back().y, 2.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    MakeBox({0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = DropSphere({0, 0.5f, 0});
    GameObject* pusher = MakeBox({-2, 0.5f, 0}, {1, 1, 1});
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    h.RunFor(0.5);
    for (int i = 0; i < 60; ++i) {
        pusher->transform().Translate({0.05f, 0, 0}, Space::World);
        h.RunFrame();
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);  // never moved by physics
    EXPECT_GT(ball->transform().position().x, 1.4f);
}

TEST_F(PhysicsTest, MovingTheTransformFromCodeMovesTheBodyAndKeepsItsVelocity) {
    GameObject* s = DropSphere({0, 10, 0});
    h.RunFor(0.5);
    Vector3 v = s->GetComponent<Rigidbody>()->velocity();
    s->transform().SetPosition({7, 20, 0});
    h.RunFor(0.1);
    EXPECT_NEAR(s->transform().position().x, 7, 1e-4f);
    EXPECT_LT(s->transform().position().y, 20 + 0.1f * v.y + 0.01f);  // went on at that speed
    EXPECT_GT(s->transform().position().y, 19.0f);
    EXPECT_LT(s->GetComponent<Rigidbody>()->velocity().y, v.y);
}

TEST_F(PhysicsTest, ABodyHiddenAndShownAgainStartsAtRest) {
    GameObject* s = DropSphere({0, 10, 0});
    h.RunFor(0.5);
    s->SetActive(false);
    h.RunFor(0.5);
    EXPECT_NEAR(s->transform().position().y, 10 - 1.3f, 0.2f);  // frozen while hidden
    s->SetActive(true);
    EXPECT_EQ(s->GetComponent<Rigidbody>()->velocity(), Vector3(0));
}

// A sphere that grows from 0.3 to 0.8 of scale in 0.8 s and shrinks back to 0.5 keeps resting
// on what it lies on at its radius of the moment, as one touch that goes on: on a box and at
// the bottom of the bowl mesh (whose contacts are found differently).
class GrowingSphereTest : public PhysicsTest {
protected:
    void GrowAndShrinkOn(GameObject* ground) {
        GameObject* s = DropSphere({0, 1, 0}, 0.3f);
        auto* log = s->AddComponent<CollisionLog>();
        auto* groundLog = ground->AddComponent<CollisionLog>();
        h.RunFor(1.5);
        EXPECT_NEAR(s->transform().position().y, 0.15f, 0.01f);
        for (float scale = 0.3f; scale < 0.8f; scale += 0.008f) {
            s->transform().SetLocalScale(Vector3(scale));
            h.RunFrame();
        }
        h.RunFor(1.0);
        EXPECT_NEAR(s->transform().position().y, 0.4f, 0.01f);
        EXPECT_NEAR(s->GetComponent<SphereCollider>()->bounds().extents.x, 0.4f, 0.01f);
        for (float scale = 0.8f; scale > 0.5f; scale -= 0.008f) {
            s->transform().SetLocalScale(Vector3(scale));
            h.RunFrame();
        }
        h.RunFor(1.0);
        EXPECT_NEAR(s->transform().position().y, 0.25f, 0.01f);
        EXPECT_EQ(log->hits.size(), 1u);  // one touch that went on
        EXPECT_EQ(groundLog->hits.size(), 1u);
    }
};

TEST_F(GrowingSphereTest, OnABox) {
    GrowAndShrinkOn(MakeBox({0, -0.5f, 0}, {20, 1, 20}));
}

TEST_F(GrowingSphereTest, OnTheBowl) {
    GrowAndShrinkOn(MakeBowl({0, 0, 0}));
}

// Bodies asleep next to or on a body that is resized wake and make way, or follow it down:
// a growing sphere's neighbour, and planks lying on a shrinking sphere and a shrinking box.
TEST_F(PhysicsTest, AResizedBodyWakesTheSleepingBodiesAroundIt) {
    MakeBox({0, -0.5f, 0}, {20, 1, 20});
    GameObject* grower = DropSphere({0, 0.15f, 0}, 0.3f);
    GameObject* neighbour = DropSphere({0.4f, 0.15f, 0}, 0.3f);
    // Each plank rests on a block at one end and on a support 0.3 high at the other.
    GameObject* sphere = DropSphere({-2, 0.15f, 0}, 0.3f);
    GameObject* box = MakeBox({-2, 0.15f, 3}, Vector3(0.3f));
    box->AddComponent<Rigidbody>();
    std::vector<GameObject*> planks;
    for (float z : {0.0f, 3.0f}) {
        MakeBox({-4, 0.15f, z}, Vector3(0.3f));
        planks.push_back(MakeBox({-3, 0.35f, z}, {2.6f, 0.1f, 0.3f}));
        planks.back()->AddComponent<Rigidbody>();
    }
    h.RunFor(4.0);
    for (GameObject* o : {grower, neighbour, sphere, box, planks[0], planks[1]})
        ASSERT_TRUE(o->GetComponent<Rigidbody>()->IsSleeping()) << o->name;

    grower->transform().SetLocalScale(Vector3(0.8f));  // now overlaps its neighbour
    sphere->transform().SetLocalScale(Vector3(0.1f));
    box->transform().SetLocalScale(Vector3(0.3f));
    h.RunFor(1.0);
    Vector3 apart = neighbour->transform().position() - grower->transform().position();
    EXPECT_GT(glm::length(apart), 0.54f);
    EXPECT_NEAR(grower->transform().position().y, 0.4f, 0.01f);
    for (GameObject* plank : planks)
        EXPECT_LT(plank->transform().position().y, 0.3f);  // its end on the support came down
}

TEST_F(PhysicsTest, CopiesHaveBodiesOfTheirOwn) {
    GameObject* original = DropSphere({0, 10, 0});
    h.RunFor(0.5);
    GameObject* copy = Instantiate(original, Vector3(5, 10, 0), Quaternion(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    GameObject::Destroy(original);
    h.RunFor(0.5);
    // The copy started at rest where it was put and fell on its own.
    EXPECT_NEAR(copy->transform().position().y, 10 - 0.5f * 9.81f * 0.25f, 0.15f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({5, 20, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.gameObject, copy);
    EXPECT_EQ(hit.rigidbody, copy->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, MeshColliderOnAMovingBodyStaysStatic) {
    GameObject* o = DropSphere({0, 5, 0});
    TriangleMesh farTriangle;
    farTriangle.positions = {{10, 0, 0}, {11, 0, 0}, {10, 0, 1}};
    farTriangle.indices = {0, 1, 2};
    o->AddComponent<MeshCollider>()->SetMesh(farTriangle);
    h.RunFor(0.5);
    EXPECT_LT(o->transform().position().y, 4.0f);  // the body still falls with its sphere
    EXPECT_TRUE(Debug::Contains("cannot move with a non-kinematic Rigidbody"));
}

}  // namespace
}  // namespace wb::test
