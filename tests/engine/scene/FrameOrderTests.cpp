// The frame order: fixed steps before Update, bounded catch-up, creation order in a phase,
// Start before the first tick of a component created during play.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

using test::Journal;
using test::Recorder;

// Counts fixed steps and frames.
class Counter : public Component {
public:
    int fixed = 0, frames = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++frames; }
};

// Makes a Recorder on its first Update.
class Spawner : public Component {
public:
    explicit Spawner(Journal* j) : journal(j) {}
    Journal* journal;
    // Set on the first Update, so later frames do not spawn again.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        journal->lines.push_back("spawn");
        GameObject::Create("late")->AddComponent<Recorder>(journal, "late");
    }
};

TEST(FrameOrder, PhasesRunInOrderAndComponentsInCreationOrder) {
    // Declared before the harness and so destroyed after it: the recorders write to the journal
    // while they are torn down.
    Journal j;
    test::SceneHarness h(0.02, 0.02f);  // one fixed step per frame
    GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    GameObject::Create("b")->AddComponent<Recorder>(&j, "b");
    GameObject* tweened = GameObject::Create("t");
    Tweens::To(
        tweened, [] { return 0.0f; }, [&](float) { j.lines.push_back("tween"); }, 1, 1);
    // Drops the Awake and OnEnable lines that AddComponent has already written, leaving only what
    // the frame itself adds.
    j.lines.clear();
    h.RunFrame();
    const std::vector<std::string> expected = {"a.Start",       "b.Start",      "a.FixedUpdate",
                                               "b.FixedUpdate", "a.Update",     "b.Update",
                                               "tween",         "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(j.lines, expected);
}

TEST(FrameOrder, FixedStepsFollowAccumulatedTime) {
    test::SceneHarness h(1.0 / 60.0, 0.02f);
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    h.RunFrames(60);  // one second
    EXPECT_EQ(c->frames, 60);
    // One second holds 50 steps of 0.02, but both frame and step lengths are rounded, so the last
    // step may fall just beyond frame 60.
    EXPECT_GE(c->fixed, 49);
    EXPECT_LE(c->fixed, 50);
    EXPECT_NEAR(Time::time, 1.0, 1e-9);
}

// Unbounded, a one second frame would owe 50 steps. A third of a second has room for 16, which
// take 0.32; a 17th would need 0.34.
TEST(FrameOrder, CatchUpIsBoundedToAThirdOfASecond) {
    test::SceneHarness h(1.0, 0.02f);  // a frame of a whole second
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    h.RunFrame();
    EXPECT_EQ(c->fixed, 16);  // floor((1/3) / 0.02)
}

TEST(FrameOrder, TimeScaleScalesFrameAndFixedTime) {
    test::SceneHarness h(0.02, 0.02f);
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // Each 0.02 frame now adds 0.01 of game time, so ten frames give 0.1, enough for five fixed
    // steps.
    Time::timeScale = 0.5f;
    h.RunFrames(10);
    EXPECT_EQ(c->fixed, 5);
    EXPECT_NEAR(Time::time, 0.1, 1e-6);
    // At zero no game time builds up, so the fixed count stays at 5 however many frames run.
    Time::timeScale = 0;
    h.RunFrames(10);
    EXPECT_EQ(c->fixed, 5);
}

TEST(FrameOrder, ComponentCreatedDuringPlayStartsBeforeItsFirstTick) {
    Journal j;
    test::SceneHarness h(0.02, 0.02f);
    GameObject::Create("s")->AddComponent<Spawner>(&j);
    h.RunFrame();
    // The second frame is needed: fixed steps run before Update, so a recorder made in the first
    // frame's Update gets its first FixedUpdate only in the next one.
    h.RunFrame();
    int spawn = j.IndexOf("spawn");
    int start = j.IndexOf("late.Start");
    int fixed = j.IndexOf("late.FixedUpdate");
    int update = j.IndexOf("late.Update");
    // IndexOf gives -1 for a missing line, which would pass as "earlier". Asserting these two
    // first proves that both lines exist before start is compared with the ticks.
    ASSERT_GE(spawn, 0);
    ASSERT_GT(start, spawn);
    EXPECT_LT(start, fixed);
    EXPECT_LT(start, update);
    EXPECT_GT(j.IndexOf("late.LateUpdate"), start) << "no LateUpdate before Start";
}

}  // namespace
}  // namespace wb
