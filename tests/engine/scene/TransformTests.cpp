// World placement through parents, re-parenting that keeps it, look-at, children by index.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Builds small hierarchies and checks how an object's world position, rotation and scale follow
// from its own local values and those of its parent. Placement is set first, then the link or the
// parent is changed, and the world values are read back. SetParent keeps the world placement
// unless its second argument is false, so the order of placing and parenting decides what a
// child's local values become. Vectors are compared by component within a small tolerance, because
// turning and scaling leave rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    test::SceneHarness h;
};

TEST_F(TransformTest, ChildWorldPlacementFollowsRotatedScaledParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({1, 2, 3});
    parent->transform().SetLocalRotation(Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    // False leaves the local values alone. Keeping the world placement instead would give the
    // child a local scale of 0.5 and a turn of -90 degrees, and the checks for scale 2 and forward
    // +x below would fail.
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({0, 0, 1});
    // Local forward 1 -> scaled 2 -> turned to +x -> offset by the parent.
    ExpectNear(child->transform().position(), {3, 2, 3});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    ExpectNear(child->transform().forward(), {1, 0, 0});
}

// Angles are in degrees. The parent has no parent of its own, so its local values are its world
// values too.
struct ReparentCase {
    Vector3 parentPos, parentEuler, parentScale;
    Vector3 childPos, childEuler, childScale;
};

TEST_F(TransformTest, ReparentingKeepsWorldPlacement) {
    // Uneven scale appears only in the last case, where nothing is turned: combined with a
    // rotation it would shear the child, and no plain scale could give the old one back. There the
    // local scale must become (4/2, 3/3, 2/4) = (2, 1, 0.5).
    const ReparentCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
        {{5, -1, 2}, {0, 90, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
        {{5, -1, 2}, {30, 45, 60}, {2, 2, 2}, {-3, 4, 0.5f}, {15, 90, 0}, {1, 1, 1}},
        {{0, 3, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {0, 0, 0}, {4, 3, 2}},
    };
    for (const auto& k : cases) {
        GameObject* parent = GameObject::Create("p");
        parent->transform().SetLocalPosition(k.parentPos);
        parent->transform().SetLocalEulerAngles(k.parentEuler);
        parent->transform().SetLocalScale(k.parentScale);
        GameObject* child = GameObject::Create("c");
        child->transform().SetPosition(k.childPos);
        child->transform().SetEulerAngles(k.childEuler);
        child->transform().SetLocalScale(k.childScale);
        // Kept as a quaternion because one rotation can be written as different Euler angles; the
        // angle between old and new is what counts.
        Quaternion rot = child->transform().rotation();

        // In the second case the offset from the parent is (-4, 3, 1); undoing the parent's 90
        // degree turn gives a local position of (-1, 3, -4), which must lead back to (1, 2, 3).
        child->transform().SetParent(&parent->transform());
        EXPECT_EQ(child->transform().parent(), &parent->transform());
        ExpectNear(child->transform().position(), k.childPos);
        EXPECT_LT(Angle(child->transform().rotation(), rot), 0.01f);
        ExpectNear(child->transform().lossyScale(), k.childScale);

        // Without a parent, local and world values are the same again, so localScale itself must
        // return to the starting scale.
        child->transform().SetParent(nullptr);
        ExpectNear(child->transform().position(), k.childPos);
        ExpectNear(child->transform().localScale(), k.childScale);
    }
}

TEST_F(TransformTest, MovingTheParentMovesTheChild) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform().SetPosition({0, 1, 0});
    child->transform().SetParent(&parent->transform());
    // The child joined while the parent stood at the origin, so its local position is (0, 1, 0),
    // and that is what the parent now carries along.
    parent->transform().SetPosition({10, 0, 0});
    ExpectNear(child->transform().position(), {10, 1, 0});
    parent->transform().SetRotation(Euler(90, 0, 0));  // up turns to forward
    ExpectNear(child->transform().position(), {10, 0, 1});
}

TEST_F(TransformTest, ChildrenByIndexAndDetach) {
    GameObject* root = GameObject::Create("root");
    GameObject* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = GameObject::Create("k" + std::to_string(i));
        kids[i]->transform().SetPosition({float(i), 0, 0});
        kids[i]->transform().SetParent(&root->transform());
    }
    // Moved only after the children joined, so their world y becomes 5 while their local y stays
    // 0. The last check can then tell a detach that keeps the world position (2, 5, 0) from one
    // that falls back to the local (2, 0, 0).
    root->transform().SetPosition({0, 5, 0});
    EXPECT_EQ(root->transform().childCount(), 3);
    EXPECT_EQ(root->transform().GetChild(1)->gameObject(), kids[1]);
    // An index past either end gives null, so a caller can probe without checking childCount
    // first.
    EXPECT_EQ(root->transform().GetChild(3), nullptr);
    EXPECT_EQ(root->transform().GetChild(-1), nullptr);
    EXPECT_EQ(root->transform().Find("k2")->gameObject(), kids[2]);
    root->transform().DetachChildren();
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(kids[2]->transform().parent(), nullptr);
    ExpectNear(kids[2]->transform().position(), {2, 5, 0});
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    GameObject* o = GameObject::Create("o");
    o->transform().SetPosition({1, 1, 1});
    o->transform().LookAt({1, 1, 5});
    ExpectNear(o->transform().forward(), {0, 0, 1});
    // The argument is a point in the world, not a direction: from (1, 1, 1) to (4, 1, 1) is (3, 0,
    // 0), hence forward +x.
    o->transform().LookAt({4, 1, 1});
    ExpectNear(o->transform().forward(), {1, 0, 0});
    ExpectNear(o->transform().up(), {0, 1, 0});
}

TEST_F(TransformTest, ParentingUnderOwnChildIsRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->transform().SetParent(&a->transform());
    // Accepting this would close a loop in which a walk up the parents never ends. The call
    // changes nothing, and the link made first stays.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

}  // namespace
}  // namespace wb
