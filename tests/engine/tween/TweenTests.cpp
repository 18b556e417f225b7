// Tweens: the default ease, landing on the target, completion order, dropped targets.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Compares tweens, advanced in frames of 0.1 s, with values worked out by hand, after checking the
// ease curves on their own. A tween takes its start value when it is made, covers the eased share
// of the way in each frame, and on ending lands on the target and calls its completion callback.
// The default ease is 1 - (1 - t)^2, so half the time covers 0.75 of the way, which is where the
// expected midpoints come from. A tween is tied to an object and is dropped with it.
TEST(Ease, CurvesPassTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::OutQuad, 0, 0},      {Ease::OutQuad, 1, 1},
        {Ease::InQuad, 0.5f, 0.25f},    {Ease::Linear, 0.3f, 0.3f}, {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::OutCubic, 0.5f, 0.875f},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(Evaluate(k.ease, k.t), k.expected, 1e-6f);
}

class TweenTest : public ::testing::Test {
protected:
    test::SceneHarness h{0.1, 0.02f};  // frames of 0.1 s
};

TEST_F(TweenTest, DefaultEaseIsQuadraticOutAndLandsExactly) {
    GameObject* o = GameObject::Create("o");
    o->transform().SetPosition({0, 0, 0});
    bool done = false;
    Tweens::Move(o->transform(), {4, 0, 8}, 1.0f).OnComplete([&] { done = true; });
    h.RunFrames(5);  // half way in time
    EXPECT_NEAR(o->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(o->transform().position().z, 6.0f, 1e-4f);
    EXPECT_FALSE(done);
    h.RunFrames(5);
    EXPECT_TRUE(done);
    // Compared without a tolerance: the last step must give the target itself, not a sum of steps
    // close to it.
    EXPECT_EQ(o->transform().position(), Vector3(4, 0, 8));
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenIsMade) {
    GameObject* o = GameObject::Create("o");
    o->transform().SetPosition({0, 2, 0});
    Tweens::MoveY(o->transform(), 4, 1.0f);
    o->transform().SetPosition({1, 10, 0});  // x is kept; y restarts from 2
    h.RunFrames(5);
    // 2 + 0.75 * (4 - 2) = 3.5. Starting from the later 10 it would be 5.5.
    EXPECT_NEAR(o->transform().position().y, 3.5f, 1e-4f);
    EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-6f);
}

TEST_F(TweenTest, CompletionsInTheSameFrameRunInStartOrder) {
    GameObject* o = GameObject::Create("o");
    std::vector<int> order;
    float a = 0, b = 0, c = 0;
    Tweens::To(o, &a, 1, 0.3f).OnComplete([&] { order.push_back(1); });
    // Runs out at 0.25 s, before the first tween's 0.3 s, but both are found finished in the third
    // frame, where the order of starting decides.
    Tweens::To(o, &b, 1, 0.25f).OnComplete([&] { order.push_back(2); });
    Tweens::To(o, &c, 1, 0.05f).OnComplete([&] { order.push_back(3); });
    h.RunFrame();
    EXPECT_EQ(order, (std::vector<int>{3}));
    h.RunFrames(2);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    GameObject* o = GameObject::Create("o");
    o->transform().SetEulerAngles({0, 350, 0});
    // Blending the angles as plain numbers would go 340 degrees backwards and stand at 95 at half
    // time.
    Tweens::Rotate(o->transform(), Vector3(0, 10, 0), 1.0f);
    h.RunFrames(5);
    // The heading is taken from the forward vector, because Euler angles could show the same turn
    // as 5 or 365 degrees.
    Vector3 fwd = o->transform().forward();
    // Three quarters of the 20 degree way from 350: at 5 degrees.
    EXPECT_NEAR(glm::degrees(std::atan2(fwd.x, fwd.z)), 5.0f, 0.05f);
}

TEST_F(TweenTest, ScaleAndLocalY) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({0, 100, 0});
    GameObject* o = GameObject::Create("o");
    o->transform().SetParent(&parent->transform(), false);
    // The parent stands at y 100, so a tween that wrote the world height instead would leave a
    // local y of -98.
    Tweens::MoveLocalY(o->transform(), 2, 0.5f);
    Tweens::Scale(o->transform(), 3, 0.5f);
    h.RunFrames(5);
    EXPECT_EQ(o->transform().localPosition().y, 2.0f);
    EXPECT_EQ(o->transform().localScale(), Vector3(3));
}

TEST_F(TweenTest, TweenOnADestroyedObjectIsDroppedSilently) {
    GameObject* o = GameObject::Create("o");
    bool called = false;
    Tweens::Move(o->transform(), {1, 1, 1}, 1.0f).OnComplete([&] { called = true; });
    h.RunFrame();
    GameObject::Destroy(o);
    // 1.5 s, well past the tween's full second, so a callback that was still pending would have
    // come by now.
    h.RunFrames(15);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsNextFrame) {
    GameObject* o = GameObject::Create("o");
    float a = 0, b = 0;
    // The new tween is made while the frame's tweens are being advanced and is not moved in that
    // frame, so b stays 0. One frame later it is at 0.1 of 0.2 s, half way in time, which gives
    // 0.75.
    Tweens::To(o, &a, 1, 0.1f).OnComplete([&] { Tweens::To(o, &b, 1, 0.2f); });
    h.RunFrame();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    h.RunFrame();
    EXPECT_NEAR(b, 0.75f, 1e-5f);
}

}  // namespace
}  // namespace wb
