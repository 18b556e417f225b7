// Level 4 as drawn: while the section box rises, the Christmas ball shows below the box's top
// face and is hidden above it, and the top of the fill, seen from above, is sand; once the
// box has reached its full height the whole ball shows.
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Material.h"
#include "tests/game_look/GameLookTest.h"

namespace wb::test {
namespace {

// Places on the ball (a sphere) worked out from the camera: the cut made by the box's top
// face is seen from above as an ellipse (the cap) whose near edge hides the ball's front
// below it and whose far edge is the highest place the cap can cover on the screen.
class ChristmasLookTest : public GameLookTest {
protected:
    static constexpr int kPatch = 3;

    float BoxTop() {
        const Transform& t = box().transform();
        return t.position().y + t.localScale().y / 2;
    }
    Color BallColour() {
        Renderer* r = bottle().gameObject()->GetComponent<Renderer>();
        EXPECT_NE(r, nullptr);
        return r ? r->sharedMaterial()->color() : Color();
    }
    // The colour of the inner body's cut face: the sand the ball fills with.
    Color SandColour() {
        Renderer* r =
            bottle().transform().parent()->GetChild(3)->gameObject()->GetComponent<Renderer>();
        EXPECT_NE(r, nullptr);
        return r ? r->sharedMaterial()->GetColor("_SectionColor") : Color();
    }
    Vector3 TowardsCamera(const Vector3& from) {
        Vector3 d = Camera::main()->transform().position() - from;
        d.y = 0;
        return glm::normalize(d);
    }
    // The point of the ball's surface at height y on the side facing the camera
    // (`side` -1: the far side).
    Vector3 SurfaceAt(const Bounds& ball, float y, float side = 1) {
        float radius = ball.extents.y, dy = y - ball.center.y;
        float across = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        Vector3 p = ball.center + TowardsCamera(ball.center) * (across * side);
        p.y = y;
        return p;
    }
    // On the ball's front, half way between its bottom and the cut.
    Vector2 BelowTheCut(const Bounds& ball, float cut) {
        return ScreenOf(SurfaceAt(ball, (ball.min().y + cut) / 2));
    }
    // On the screen half way between the cap's far edge and the top of the ball.
    Vector2 AboveTheCut(const Bounds& ball, float cut) {
        Vector2 farEdge = ScreenOf(SurfaceAt(ball, cut, -1));
        Vector2 top = ScreenOf(ball.center + Vector3(0, ball.extents.y * 0.95f, 0));
        return (farEdge + top) * 0.5f;
    }
    float BallShare(const Vector2& at) {
        EXPECT_TRUE(OnScreen(at));
        Color c = BallColour();
        return Share(at, kPatch, [&](const Pixel& px) { return HasHueOf(px, c); });
    }
};

TEST_F(ChristmasLookTest, TheBallIsHiddenAboveTheRisingBoxAndShowsBelowIt) {
    OpenLevel(4);
    ChooseAndPlace("Bottle1");
    Bounds ball;
    // Until the top face, rising from below the ball, is a little under half way up it.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (!box().Dragging() || box().IsDown()) return false;
            ball = BoundsOf(bottle().gameObject());
            return BoxTop() >= ball.min().y + ball.size().y * 0.45f;
        },
        30.0));
    const float cut = BoxTop();
    ASSERT_LT(cut, ball.min().y + ball.size().y * 0.6f) << "the box rose too far in a step";
    const Vector2 below = BelowTheCut(ball, cut), above = AboveTheCut(ball, cut);
    ASSERT_GT(above.y - ScreenOf(SurfaceAt(ball, cut, -1)).y, kPatch + 1)
        << "no room above the cap";
    Draw("rising");
    EXPECT_GE(BallShare(below), 0.6f) << "below the top face " << At(below.x, below.y);
    EXPECT_LE(BallShare(above), 0.1f) << "above the top face " << At(above.x, above.y);
    const Vector2 fillTop = ScreenOf({ball.center.x, cut, ball.center.z});
    const Color sand = SandColour();
    EXPECT_GE(Share(fillTop, kPatch, [&](const Pixel& p) { return HasHueOf(p, sand); }), 0.6f)
        << "the top of the fill is not sand " << At(fillTop.x, fillTop.y);

    // The same place above shows the ball once the box is at its full height.
    ASSERT_TRUE(h.RunUntil([&] { return box().Folow(); }, 30.0)) << "the box never stopped";
    ASSERT_LT(glm::length(BoundsOf(bottle().gameObject()).center - ball.center), 0.01f)
        << "the ball moved";
    Draw("risen");
    EXPECT_GE(BallShare(below), 0.6f) << "below, at full height " << At(below.x, below.y);
    EXPECT_GE(BallShare(above), 0.6f) << "above, at full height " << At(above.x, above.y);
}

}  // namespace
}  // namespace wb::test
