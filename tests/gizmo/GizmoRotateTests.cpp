// Turning with the rings and the sphere: a ring turns the gizmo about its own axis so the
// grabbed point follows the pointer; the sphere turns it like a trackball about the axis
// of the frame before; during the drag the gizmo hangs under a pivot, and the release
// leaves it a root object with its rotation and no pivot behind.
#include "tests/gizmo/GizmoSceneTest.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace wb::test {
namespace {

class GizmoRotateTest : public GizmoSceneTest {
protected:
    // The axis of the rotation that turns `from` into `to` (unit length), or zero.
    static Vector3 AxisBetween(const Quaternion& from, const Quaternion& to) {
        Quaternion d = to * glm::inverse(from);
        Vector3 v(d.x, d.y, d.z);
        if (d.w < 0) v = -v;
        float length = glm::length(v);
        return length > 1e-6f ? v / length : Vector3(0);
    }
    bool AllTransformsFinite() {
        for (Transform* t : {&gizmo().transform(), gizmo().transform().Find("Bottle")})
            if (!Finite(t->position()) || !Finite(t->rotation())) return false;
        for (const char* h : kRotators)
            if (!Finite(Handle(h)->transform().position())) return false;
        return true;
    }
};

struct RingCase {
    const char* handle;
    Vector3 (Transform::*axis)() const;
};

TEST_F(GizmoRotateTest, ARingTurnsTheGizmoAboutItsAxisAndTheGrabbedPointFollows) {
    Open();
    SwitchToRotateMode();
    const RingCase rings[] = {{"xyRotate", &Transform::forward},
                              {"xzRotate", &Transform::up},
                              {"yzRotate", &Transform::right}};
    for (const RingCase& ring : rings) {
        SCOPED_TRACE(ring.handle);
        std::optional<Vector2> from = PixelOn(ring.handle);
        ASSERT_TRUE(from);
        const Vector3 centre = gizmo().transform().position();
        const Vector3 grabbed = HitAt(*from)->point - centre;
        const Quaternion before = gizmo().transform().rotation();
        const Vector3 axis = (gizmo().transform().*ring.axis)();
        // Along the ring on screen: the tangent at the grabbed point.
        const Vector3 tangent = glm::normalize(glm::cross(axis, grabbed));
        Vector2 along = ScreenOf(centre + grabbed + tangent * 0.1f) - *from;
        ASSERT_GT(glm::length(along), 2.0f) << "the ring is not seen edge on there";
        along = glm::normalize(along) * 40.0f;
        DragTo(*from, *from + along);
        ASSERT_TRUE(gizmo().IsRotating());
        ASSERT_NE(gizmo().RotationParent(), nullptr);
        EXPECT_EQ(gizmo().transform().parent(), &gizmo().RotationParent()->transform());
        const Quaternion after = gizmo().transform().rotation();
        EXPECT_GT(Angle(before, after), 3.0f);
        EXPECT_NEAR(std::abs(glm::dot(AxisBetween(before, after), axis)), 1, 1e-3f);
        EXPECT_EQ(gizmo().transform().position(), centre) << "turning does not move it";
        // The grabbed point went the pointer's way along the ring.
        const Vector2 grabbedNow = ScreenOf(centre + after * glm::inverse(before) * grabbed);
        EXPECT_GT(glm::dot(grabbedNow - *from, along), 0);
        Release(kPrimary, *from + along);
        h.RunFor(0.4);
    }
}

TEST_F(GizmoRotateTest, AReleaseLeavesTheGizmoAtTheRootTurnedWithNoPivotLeft) {
    Open();
    SwitchToRotateMode();
    std::optional<Vector2> from = PixelOn("sphereRotate");
    ASSERT_TRUE(from);
    DragTo(*from, *from + Vector2(60, 30), 6);
    ASSERT_NE(gizmo().RotationParent(), nullptr);
    EXPECT_EQ(CountRoots("rotationParent"), 1);
    const Quaternion turned = gizmo().transform().rotation();
    const Vector3 bottle = gizmo().transform().Find("Bottle")->position();
    EXPECT_GT(Angle(turned, Quaternion(1, 0, 0, 0)), 3.0f);
    Release(kPrimary, *from + Vector2(60, 30));
    EXPECT_EQ(gizmo().transform().parent(), nullptr);
    EXPECT_EQ(CountRoots("rotationParent"), 0);
    EXPECT_EQ(gizmo().RotationParent(), nullptr);
    EXPECT_LT(Angle(gizmo().transform().rotation(), turned), 1e-3f);
    EXPECT_NEAR(glm::length(gizmo().transform().Find("Bottle")->position() - bottle), 0, 1e-4f);
    EXPECT_FALSE(gizmo().IsRotating());
}

// The trackball turns about the axis of the frame before: on the press frame the pointer
// has not moved (no turn, whatever axis a ring pick left), the first move turns about the
// axis that frame left (zero: no turn either), and the next move, upwards, turns about
// the axis of the first move, which went sideways: an axis at right angles to sideways.
TEST_F(GizmoRotateTest, TheSphereTurnsAboutThePreviousFramesAxisAfterARingDrag) {
    Open();
    SwitchToRotateMode();
    std::optional<Vector2> ring = PixelOn("xzRotate");
    ASSERT_TRUE(ring);
    DragTo(*ring, *ring + Vector2(30, 0), 2);
    Release(kPrimary, *ring + Vector2(30, 0));
    h.RunFor(0.4);
    std::optional<Vector2> sphere = PixelOn("sphereRotate");
    ASSERT_TRUE(sphere);
    const Quaternion atPress = gizmo().transform().rotation();
    Press(kPrimary, *sphere);
    ASSERT_EQ(gizmo().SelectedAxis(), GizmoAxis::none);
    EXPECT_LT(Angle(gizmo().transform().rotation(), atPress), 1e-3f);
    MoveTo(*sphere + Vector2(50, 0));
    EXPECT_LT(Angle(gizmo().transform().rotation(), atPress), 1e-3f);
    MoveTo(*sphere + Vector2(50, 50));
    const Quaternion turned = gizmo().transform().rotation();
    EXPECT_GT(Angle(turned, atPress), 3.0f);
    const Vector3 axis = AxisBetween(atPress, turned);
    EXPECT_NEAR(glm::dot(axis, camera().transform().right()), 0, 0.05f);
    EXPECT_GT(std::abs(glm::dot(axis, camera().transform().up())), 0.8f);
}

// A sphere drag right after creation turns about a zero axis on its first frames: no
// rotation then, never NaN.
TEST_F(GizmoRotateTest, ASphereDragFromCreationKeepsEveryTransformFinite) {
    Open();
    SwitchToRotateMode();
    std::optional<Vector2> sphere = PixelOn("sphereRotate");
    ASSERT_TRUE(sphere);
    Press(kPrimary, *sphere);
    MoveTo(*sphere + Vector2(40, -30));
    EXPECT_TRUE(AllTransformsFinite());
    EXPECT_LT(Angle(gizmo().transform().rotation(), Quaternion(1, 0, 0, 0)), 1e-3f);
    for (int step = 2; step <= 5; ++step)
        MoveTo(*sphere + Vector2(40, -30) * float(step));
    EXPECT_TRUE(AllTransformsFinite());
    EXPECT_GT(Angle(gizmo().transform().rotation(), Quaternion(1, 0, 0, 0)), 3.0f);
}

// Without a sphere handle there is no radius to turn drag lengths into angles: a ring
// drag then turns nothing instead of by an endless or NaN angle.
TEST_F(GizmoRotateTest, AGizmoWithoutASphereTurnsNothingAndStaysFinite) {
    Open();
    GizmoObject()->SetActive(false);
    GameObject* bare = GameObject::Create("Bare");
    bare->transform().SetPosition({0, 1.25f, 0});
    GameObject* ring = GameObject::Create("ring");
    ring->layer = 8;
    ring->AddComponent<BoxCollider>()->size = Vector3(2.8f, 0.1f, 2.8f);
    ring->transform().SetParent(&bare->transform(), false);
    auto* g = bare->AddComponent<Gizmo>();
    g->layer = 1 << 8;
    g->xzRotate = ring->GetComponent<BoxCollider>();
    g->i = 0;  // its start switches it to rotate mode
    h.RunFrame();
    ASSERT_TRUE(ring->activeSelf());
    Vector2 from = ScreenOf(ring->transform().TransformPoint({0.9f, 0.05f, -0.9f}));
    Press(kPrimary, from);
    ASSERT_TRUE(g->IsRotating());
    MoveTo(from + Vector2(50, 10));
    MoveTo(from + Vector2(90, 20));
    EXPECT_TRUE(Finite(bare->transform().rotation()));
    EXPECT_LT(Angle(bare->transform().rotation(), Quaternion(1, 0, 0, 0)), 1e-3f);
    Release(kPrimary, from + Vector2(90, 20));
    EXPECT_EQ(bare->transform().parent(), nullptr);
}

// A release that comes while the gizmo is hidden never reaches it; once shown again, with
// no button held, it ends the drag rather than follow the pointer, and leaves no pivot.
TEST_F(GizmoRotateTest, AReleaseMissedWhileHiddenEndsTheRotationOnceShown) {
    Open();
    SwitchToRotateMode();
    std::optional<Vector2> ring = PixelOn("xzRotate");
    ASSERT_TRUE(ring);
    DragTo(*ring, *ring + Vector2(40, 0), 2);
    ASSERT_NE(gizmo().RotationParent(), nullptr);
    GameObject* object = GizmoObject();
    Gizmo* g = object->GetComponent<Gizmo>();
    object->SetActive(false);
    Release(kPrimary, *ring + Vector2(40, 0));
    object->SetActive(true);
    const Quaternion turned = object->transform().rotation();
    MoveTo(*ring + Vector2(120, 0));
    EXPECT_FALSE(g->IsRotating());
    EXPECT_EQ(object->transform().parent(), nullptr);
    EXPECT_EQ(CountRoots("rotationParent"), 0);
    EXPECT_LT(Angle(object->transform().rotation(), turned), 1e-3f) << "it no longer turns";
}

}  // namespace
}  // namespace wb::test
