// Moving with the arrows and squares: an arrow drag travels the full length of the
// pointer's movement (at the picked depth) along its axis, in the direction of the
// movement's part along the axis; a square drag keeps the grabbed point under the pointer
// within the square's plane; the bottle under the gizmo moves with it; a release ends it.
#include "tests/gizmo/GizmoSceneTest.h"

#include "engine/input/Input.h"
#include "engine/physics/Plane.h"

namespace wb::test {
namespace {

using GizmoMoveTest = GizmoSceneTest;

struct ArrowCase {
    const char* handle;
    Vector3 (Transform::*axis)() const;
};
const ArrowCase kArrows[] = {
    {"xAxis", &Transform::right}, {"yAxis", &Transform::up}, {"zAxis", &Transform::forward}};

// The world offset under the pointer at depth `distance` between two pixels.
Vector3 PointerTravel(const Camera& c, const Vector2& from, const Vector2& to, float distance) {
    return c.ScreenToWorldPoint(Vector3(to, distance)) -
           c.ScreenToWorldPoint(Vector3(from, distance));
}

TEST_F(GizmoMoveTest, ADiagonalArrowDragMovesTheFullPointerTravelAlongTheAxis) {
    Open();
    const Vector2 moves[] = {{90, 70}, {-60, 110}};
    for (const ArrowCase& arrow : kArrows) {
        for (const Vector2& move : moves) {
            SCOPED_TRACE(std::string(arrow.handle) + " by " + std::to_string(move.x) + ", " +
                         std::to_string(move.y));
            std::optional<Vector2> from = PixelOn(arrow.handle);
            ASSERT_TRUE(from);
            const float depth = HitAt(*from)->distance;
            const Vector3 start = gizmo().transform().position();
            const Vector3 axis = (gizmo().transform().*arrow.axis)();
            const Vector3 bottle = gizmo().transform().Find("Bottle")->position();
            DragTo(*from, *from + move);
            const Vector3 travel = PointerTravel(camera(), *from, *from + move, depth);
            const Vector3 moved = gizmo().transform().position() - start;
            const float sign = glm::dot(travel, axis) > 0 ? 1.0f : -1.0f;
            EXPECT_NEAR(glm::length(moved), glm::length(travel), 1e-3f) << "the full length";
            EXPECT_NEAR(glm::length(glm::cross(moved, axis)), 0, 1e-3f) << "along the axis";
            EXPECT_GT(sign * glm::dot(moved, axis), 0) << "the way the pointer went";
            const Vector3 bottleMoved = gizmo().transform().Find("Bottle")->position() - bottle;
            EXPECT_NEAR(glm::length(bottleMoved - moved), 0, 1e-4f) << "the bottle with it";
            Release(kPrimary, *from + move);
            h.RunFor(0.4);
        }
    }
}

// Travel at right angles to the axis has no part along it: the gizmo stays where it was.
TEST_F(GizmoMoveTest, AnArrowDraggedAtRightAnglesToItsAxisStays) {
    Open();
    for (const ArrowCase& arrow : kArrows) {
        SCOPED_TRACE(arrow.handle);
        std::optional<Vector2> from = PixelOn(arrow.handle);
        ASSERT_TRUE(from);
        const Vector3 axis = (gizmo().transform().*arrow.axis)();
        // On screen, the direction whose world travel is at right angles to the axis.
        const Vector3 right = camera().transform().right(), up = camera().transform().up();
        const Vector2 across = glm::normalize(Vector2(glm::dot(up, axis), -glm::dot(right, axis)));
        const Vector3 start = gizmo().transform().position();
        DragTo(*from, *from + across * 120.0f);
        EXPECT_NEAR(glm::length(gizmo().transform().position() - start), 0, 1e-4f);
        EXPECT_TRUE(gizmo().IsDragging());
        Release(kPrimary, *from + across * 120.0f);
        h.RunFor(0.4);
    }
}

struct SquareCase {
    const char* handle;
    Vector3 (Transform::*normal)() const;
};

const SquareCase kSquares[] = {
    {"xyPlane", &Transform::forward}, {"xzPlane", &Transform::up}, {"yzPlane", &Transform::right}};

// Where the pointer ray through `pixel` meets the plane through `point` facing `normal`.
Vector3 OnPlane(const Camera& c, const Vector2& pixel, const Vector3& point,
                const Vector3& normal) {
    float enter = 0;
    const Ray ray = c.ScreenPointToRay(Vector3(pixel, 0));
    EXPECT_TRUE(Plane(normal, point).Raycast(ray, enter));
    return ray.GetPoint(enter);
}

// The point grabbed on the square's plane stays under the pointer, and the gizmo never
// leaves that plane, neither on the press nor while it moves.
TEST_F(GizmoMoveTest, ASquareDragKeepsTheGrabbedPointUnderThePointerInTheSquaresPlane) {
    Open();
    for (const SquareCase& square : kSquares) {
        SCOPED_TRACE(square.handle);
        std::optional<Vector2> from = PixelOn(square.handle);
        ASSERT_TRUE(from);
        const Vector3 start = gizmo().transform().position();
        const Vector3 normal = (gizmo().transform().*square.normal)();
        const Vector3 grabbed = OnPlane(camera(), *from, start, normal);
        const Vector2 to = *from + Vector2(-70, 50);
        Press(kPrimary, *from);
        EXPECT_NEAR(glm::length(gizmo().transform().position() - start), 0, 1e-5f)
            << "the press moves nothing";
        MoveTo(*from + Vector2(30, 20));
        const float offPlaneMidway = glm::dot(gizmo().transform().position() - start, normal);
        MoveTo(to);
        const Vector3 moved = gizmo().transform().position() - start;
        EXPECT_GT(glm::length(moved), 0.2f);
        EXPECT_NEAR(glm::dot(moved, normal), 0, 1e-4f) << "in the square's plane";
        EXPECT_NEAR(offPlaneMidway, 0, 1e-4f);
        const Vector2 grabbedNow = ScreenOf(grabbed + moved);
        EXPECT_NEAR(grabbedNow.x, to.x, 0.5f) << "under the pointer";
        EXPECT_NEAR(grabbedNow.y, to.y, 0.5f);
        Release(kPrimary, to);
        h.RunFor(0.4);
    }
}

// Out and back to the press's pixel, again and again: the gizmo ends where it began.
TEST_F(GizmoMoveTest, ASquareDraggedOutAndBackToThePressPixelLeavesTheGizmoWhereItBegan) {
    Open();
    const Vector3 start = gizmo().transform().position();
    const Vector2 outs[] = {{-70, 50}, {90, -40}};
    for (int round = 0; round < 2; ++round)
        for (const SquareCase& square : kSquares)
            for (const Vector2& out : outs) {
                SCOPED_TRACE(std::string(square.handle) + " round " + std::to_string(round));
                std::optional<Vector2> from = PixelOn(square.handle);
                ASSERT_TRUE(from);
                DragTo(*from, *from + out);
                EXPECT_GT(glm::length(gizmo().transform().position() - start), 0.1f);
                MoveTo(*from);
                Release(kPrimary, *from);
                EXPECT_NEAR(glm::length(gizmo().transform().position() - start), 0, 1e-4f);
                h.RunFor(0.4);
            }
}

TEST_F(GizmoMoveTest, AReleaseEndsTheDragAndLeavesTheGizmoAtTheRoot) {
    Open();
    std::optional<Vector2> from = PixelOn("yAxis");
    ASSERT_TRUE(from);
    DragTo(*from, *from + Vector2(0, 80));
    Release(kPrimary, *from + Vector2(0, 80));
    EXPECT_FALSE(gizmo().IsDragging());
    EXPECT_EQ(gizmo().transform().parent(), nullptr);
    const Vector3 dropped = gizmo().transform().position();
    MoveTo(*from + Vector2(0, 200));
    EXPECT_EQ(gizmo().transform().position(), dropped);
}

// A press that misses every handle starts nothing, and the release after it does nothing.
TEST_F(GizmoMoveTest, APressOnNothingLeavesTheGizmoIdle) {
    Open();
    const Vector3 start = gizmo().transform().position();
    Press(kPrimary, {10, 10});
    MoveTo({200, 200});
    Release(kPrimary, {200, 200});
    EXPECT_FALSE(gizmo().IsDragging());
    EXPECT_EQ(gizmo().transform().position(), start);
}

}  // namespace
}  // namespace wb::test
