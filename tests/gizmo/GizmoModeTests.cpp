// The gizmo's two modes: which handles show, and what switches them (a secondary press on
// one of its own handles, before the primary press of the same frame is picked).
#include "tests/gizmo/GizmoSceneTest.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace wb::test {
namespace {

class GizmoModeTest : public GizmoSceneTest {
protected:
    // A collider on the handles' layer that is not a child of the gizmo, between the
    // camera and the gizmo's Y arrow.
    GameObject* Stranger() {
        GameObject* o = GameObject::Create("Stranger");
        o->layer = Handle("yAxis")->layer;
        o->AddComponent<BoxCollider>()->size = Vector3(0.3f);
        Vector3 arrow = Handle("yAxis")->transform().TransformPoint({0, 0.9f, 0});
        o->transform().SetPosition(glm::mix(camera().transform().position(), arrow, 0.5f));
        return o;
    }
};

TEST_F(GizmoModeTest, StartsInMoveModeShowingArrowsAndSquaresOnly) {
    Open(0);
    EXPECT_EQ(gizmo().i, 0);
    for (const char* h : kMovers)
        EXPECT_TRUE(Shown(h)) << h;
    for (const char* h : kRotators)
        EXPECT_FALSE(Shown(h)) << h;
}

TEST_F(GizmoModeTest, SecondaryPressOnAHandleSwitchesBackAndForth) {
    Open();
    std::optional<Vector2> arrow = PixelOn("xAxis");
    ASSERT_TRUE(arrow);
    Press(kSecondary, *arrow);
    EXPECT_EQ(gizmo().i, 1);
    for (const char* h : kRotators)
        EXPECT_TRUE(Shown(h)) << h;
    for (const char* h : kMovers)
        EXPECT_FALSE(Shown(h)) << h;
    EXPECT_FALSE(gizmo().IsDragging()) << "a secondary press starts no drag";
    Release(kSecondary, *arrow);
    h.RunFor(0.4);
    std::optional<Vector2> sphere = PixelOn("sphereRotate");
    ASSERT_TRUE(sphere);
    Press(kSecondary, *sphere);
    EXPECT_EQ(gizmo().i, 0);
    EXPECT_TRUE(Shown("xAxis"));
}

TEST_F(GizmoModeTest, SecondaryPressOffTheGizmosOwnHandlesChangesNothing) {
    Open();
    Press(kSecondary, {5, 5});  // the floor: no collider at all
    EXPECT_EQ(gizmo().i, 0);
    Release(kSecondary, {5, 5});
    GameObject* stranger = Stranger();
    Vector2 pixel = ScreenOf(stranger->transform().position());
    ASSERT_EQ(HitAt(pixel)->gameObject, stranger);
    Press(kSecondary, pixel);
    EXPECT_EQ(gizmo().i, 0);
    EXPECT_EQ(Debug::Count("Stranger"), 0) << "the secondary button logs nothing";
}

TEST_F(GizmoModeTest, PrimaryPressOnAColliderThatIsNoHandleLogsItsNameAndStartsNothing) {
    Open();
    GameObject* stranger = Stranger();
    Vector2 pixel = ScreenOf(stranger->transform().position());
    const Vector3 before = gizmo().transform().position();
    Press(kPrimary, pixel);
    EXPECT_EQ(Debug::Count("Stranger"), 1);
    EXPECT_FALSE(gizmo().IsDragging());
    MoveTo(pixel + Vector2(80, 40));
    EXPECT_EQ(gizmo().transform().position(), before);
}

// The toggle comes first: it hides the arrow under the pointer, so the primary press of
// the same frame picks whatever of the rotate mode lies behind it.
TEST_F(GizmoModeTest, SecondaryAndPrimaryTogetherToggleBeforeThePick) {
    Open();
    std::optional<Vector2> arrow = PixelOn("xAxis");
    ASSERT_TRUE(arrow);
    PressBoth(*arrow);
    EXPECT_EQ(gizmo().i, 1);
    EXPECT_TRUE(gizmo().IsRotating()) << "a rotate-mode handle was picked, not the arrow";
    EXPECT_NE(gizmo().SelectedAxis(), GizmoAxis::X);
}

TEST_F(GizmoModeTest, SwitchingModeDuringADragKeepsTheDrag) {
    Open();
    std::optional<Vector2> arrow = PixelOn("yAxis");
    ASSERT_TRUE(arrow);
    DragTo(*arrow, *arrow + Vector2(0, 60));
    const Vector3 moved = gizmo().transform().position();
    gizmo().ChangeMode();
    MoveTo(*arrow + Vector2(0, 120));
    EXPECT_TRUE(gizmo().IsDragging());
    EXPECT_GT(gizmo().transform().position().y, moved.y + 0.1f);
}

}  // namespace
}  // namespace wb::test
