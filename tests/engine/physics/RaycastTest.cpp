// Ray casts: nearest hit, length, layer masks, switched-off and hidden colliders, casts
// against one collider, meshes, moved colliders, compound bodies; collider bounds.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/Lathe.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace wb::test {
namespace {

// Compares component by component with a tolerance, as computed hit points are not exact.
void ExpectVec(const Vector3& actual, const Vector3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Two unit boxes stand in line on the z axis, with their front faces at z = 4.5 and 9.5; the
// distances in these tests follow from that. The base constructor runs first, so the physics
// system is in place when the boxes are made.
class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        near_ = MakeBox({0, 0, 5}, {1, 1, 1});
        far_ = MakeBox({0, 0, 10}, {1, 1, 1});
    }
    const Ray forward_{Vector3(0, 0, 0), Vector3(0, 0, 1)};
    GameObject* near_;
    GameObject* far_;
};

// Each engine context has a simulation of its own: a new one sees none of the colliders of
// the one before, and that one, dropped with bodies falling and colliders built, frees its
// Bullet world without touching what it freed (the sanitizer build checks).
TEST_F(RaycastTest, ANewContextCastsIntoASimulationOfItsOwn) {
    {
        // This harness is current until the block ends. It needs a PhysicsSystem of its own, as
        // the fixture's belongs to the outer one.
        SceneHarness inner;
        inner.app().AddSystem(std::make_unique<PhysicsSystem>());
        EXPECT_FALSE(Physics::Raycast(forward_)) << "the outer boxes are not in this one";
        // In 0.2 s the ball falls about 0.2, to y = 2.8: still moving when the block ends, and
        // well above the ray, which meets the box.
        DropSphere({0, 3, 5});
        MakeBox({0, 0, 5}, {1, 1, 1});
        inner.RunFor(0.2);
        EXPECT_TRUE(Physics::Raycast(forward_));
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward_, hit)) << "the outer simulation is back";
    EXPECT_EQ(hit.gameObject, near_);
}

TEST_F(RaycastTest, ReturnsTheNearestOfTwoHits) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_EQ(hit.gameObject, near_);
    EXPECT_EQ(hit.collider, near_->GetComponent<BoxCollider>());
    // The box was made without a Rigidbody, so there is none to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectVec(hit.point, {0, 0, 4.5f});
    ExpectVec(hit.normal, {0, 0, -1});
}

TEST_F(RaycastTest, HonoursTheLength) {
    // The front face is 4.5 away: 4.4 stops just short of it and 4.6 just reaches it.
    EXPECT_FALSE(Physics::Raycast(forward_, 4.4f));
    EXPECT_TRUE(Physics::Raycast(forward_, 4.6f));
    EXPECT_FALSE(Physics::Raycast(forward_, 0.0f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1})));
}

TEST_F(RaycastTest, HonoursTheLayerMask) {
    // No frame runs between this and the casts, so a changed layer has to count at once.
    near_->layer = 8;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward_, hit, 100, ~(1 << 8)));
    EXPECT_EQ(hit.gameObject, far_);
    ASSERT_TRUE(Physics::Raycast(forward_, hit, 100, 1 << 8));
    EXPECT_EQ(hit.gameObject, near_);
    EXPECT_FALSE(Physics::Raycast(forward_, hit, 100, 1 << 9));
}

TEST_F(RaycastTest, TheDefaultMaskSkipsIgnoreRaycast) {
    // This is layer 2, the one bit cleared in DefaultRaycastLayers. AllLayers has it set, so the
    // second cast finds the box again.
    near_->layer = LayerMask::NameToLayer("Ignore Raycast");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_EQ(hit.gameObject, far_);
    ASSERT_TRUE(Physics::Raycast(forward_, hit, 100, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject, near_);
}

TEST_F(RaycastTest, SwitchedOffAndHiddenCollidersAreNotHit) {
    // Two ways out of the simulation are tried, a disabled collider and an inactive object. The
    // near box then comes back while the far one stays hidden, so the last hit can come from the
    // near box alone.
    near_->GetComponent<BoxCollider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_EQ(hit.gameObject, far_);
    far_->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(forward_, hit));
    near_->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_EQ(hit.gameObject, near_);
}

TEST_F(RaycastTest, ACastAgainstOneColliderSeesOnlyIt) {
    auto* farBox = far_->GetComponent<BoxCollider>();
    RaycastHit hit;
    // The near box stands in the way at 4.5, yet the distance is that of the far one, 9.5.
    ASSERT_TRUE(farBox->Raycast(forward_, hit, 100));
    EXPECT_EQ(hit.collider, farBox);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(farBox->Raycast(forward_, hit, 9.0f));
    // At x = 3 the ray passes beside the box, which spans x from -0.5 to 0.5.
    EXPECT_FALSE(farBox->Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit, 100));
    farBox->SetEnabled(false);
    EXPECT_FALSE(farBox->Raycast(forward_, hit, 100));
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // The ray leaves the near box through its back face at z = 5.5, which does not count as a hit,
    // and goes on to the far box.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject, far_);
    GameObject* ball = MakeSphere({0, 0, 20}, 2.0f);
    // From the centre of the ball back towards the boxes, so that there is something else to hit:
    // the far box, at z = 10.5.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 20}, {0, 0, -1}), hit));
    EXPECT_NE(hit.gameObject, ball);
}

TEST_F(RaycastTest, FollowsCollidersMovedSinceTheLastStep) {
    // No frame runs after the move, so the cast has to take in the new transform itself. The front
    // face is now at 2 - 0.5 = 1.5; scaled by 3 along z, it comes to 2 - 1.5 = 0.5.
    near_->transform().SetPosition({0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    near_->transform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, SeesASphereBodyResizedSinceTheLastStep) {
    GameObject* ball = DropSphere({0, 0, 3});
    // Without this the ball would sink during the 0.1 s and the distance along the ray would
    // change.
    ball->GetComponent<Rigidbody>()->useGravity = false;
    h.RunFor(0.1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_EQ(hit.gameObject, ball);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // The radius and the scale multiply: 0.5 * 1 puts the surface at 3 - 0.5 = 2.5, radius 1 at 2,
    // and radius 1 with scale 2 at 1.
    ball->GetComponent<SphereCollider>()->radius = 1;
    ASSERT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_NEAR(hit.distance, 2, 1e-3f);
    ball->transform().SetLocalScale(Vector3(2));
    ASSERT_TRUE(Physics::Raycast(forward_, hit));
    EXPECT_NEAR(hit.distance, 1, 1e-3f);
    EXPECT_NEAR(ball->transform().position().z, 3, 1e-4f);  // resized where it was
}

TEST_F(RaycastTest, HitsTheMeshInsideABowlWithTheNormalFacingTheRay) {
    GameObject* bowl = MakeBowl({0, -10, 0});
    RaycastHit hit;
    // Slightly off the axis, to stay clear of the lowest point, where 32 triangles meet. The mesh
    // is about 0.005 high here, within the tolerance of 0.01.
    ASSERT_TRUE(Physics::Raycast(Ray({0.05f, 0, 0.05f}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.gameObject, bowl);
    EXPECT_NEAR(hit.point.y, -10, 0.01f);
    EXPECT_GT(hit.normal.y, 0.99f);
    EXPECT_GE(hit.triangleIndex, 0);
    // From below, the outside of the same surface faces the ray.
    ASSERT_TRUE(Physics::Raycast(Ray({0.05f, -20, 0.05f}, {0, 1, 0}), hit));
    EXPECT_LT(hit.normal.y, -0.99f);
}

TEST_F(RaycastTest, NamesTheColliderOfABodyWithSeveral) {
    GameObject* o = MakeSphere({0, 20, 0});
    auto* box = o->AddComponent<BoxCollider>();
    // Moves the box clear of the sphere, which reaches only to x = 0.5, so each downward ray can
    // meet just one of the two colliders.
    box->center = {3, 0, 0};
    auto* rb = o->AddComponent<Rigidbody>();
    rb->useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({3, 30, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 30, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, o->GetComponent<SphereCollider>());
    EXPECT_EQ(box->attachedRigidbody(), rb);
    ASSERT_TRUE(box->Raycast(Ray({3, 30, 0}, {0, -1, 0}), hit, 100));
    // The top of the box is at y = 20.5, and 30 - 20.5 = 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsTest, ColliderBoundsAreWorldAxisAlignedBoxes) {
    GameObject* s = MakeSphere({1, 2, 3});
    // A sphere collider stays round under uneven scale: the largest factor counts on all axes, 0.5
    // * 3 = 1.5.
    s->transform().SetLocalScale({1, 2, 3});
    Bounds b = s->GetComponent<SphereCollider>()->bounds();
    ExpectVec(b.center, {1, 2, 3});
    ExpectVec(b.extents, {1.5f, 1.5f, 1.5f});

    GameObject* box = MakeBox({0, 0, 0}, {2, 1, 2});
    // Turned by 45 degrees, the 2 by 2 base reaches out by half its diagonal, sqrt(2), along x and
    // z; the height is unchanged.
    box->transform().SetEulerAngles({0, 45, 0});
    b = box->GetComponent<BoxCollider>()->bounds();
    ExpectVec(b.extents, {std::sqrt(2.0f), 0.5f, std::sqrt(2.0f)});

    GameObject* cap = GameObject::Create("Capsule");
    auto* c = cap->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x, so the long half extent of 1 is in x.
    c->direction = 0;
    c->center = {0, 1, 0};
    b = c->bounds();
    ExpectVec(b.center, {0, 1, 0});
    ExpectVec(b.extents, {1, 0.5f, 0.5f});

    // With 32 segments some vertices lie exactly on the x and z axes, so the rim reaches the full
    // radius of 2. Its height is 1 + 1.5 = 2.5.
    b = MakeBowl({0, 1, 0})->GetComponent<MeshCollider>()->bounds();
    ExpectVec(b.min(), {-2, 1, -2});
    ExpectVec(b.max(), {2, 2.5f, 2});
}

}  // namespace
}  // namespace wb::test
