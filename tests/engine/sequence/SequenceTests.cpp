// Timed sequences: waits in game time against the frame and fixed step, stopping, ending.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Starts coroutines on a component and steps frames by hand to pin down when they run, resume and
// end. Starting one runs its body at once to the first wait; later frames resume it when that wait
// is over. Steps records the game time at each resumption and Forever counts them, both through
// pointers to the test's locals, which must outlive the sequence. A sequence belongs to its
// component's object and ends when that is hidden or destroyed.
class Host : public Component {
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

// Leaves count + 1 marks: one before each wait and one after the last.
Sequence Steps(std::vector<double>* marks, float wait, int count) {
    for (int i = 0; i < count; ++i) {
        marks->push_back(Time::time);
        co_await WaitSeconds(wait);
    }
    marks->push_back(Time::time);
}

TEST(Sequences, RunAtOnceToTheFirstWaitThenResumeOnTime) {
    test::SceneHarness h(1.0 / 60.0, 0.02f);
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<double> marks;
    host->StartSequence(Steps(&marks, 0.5f, 2));
    ASSERT_EQ(marks.size(), 1u) << "ran to its first wait at once";
    h.RunFrames(29);
    EXPECT_EQ(marks.size(), 1u);
    h.RunFrame();  // 30 frames of 1/60 s = 0.5 s
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[1], 0.5, 1e-9);
    h.RunFrames(30);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_NEAR(marks[2], 1.0, 1e-9);
}

TEST(Sequences, WaitsMatchTheFixedStepCount) {
    test::SceneHarness h(0.02, 0.02f);
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<double> marks;
    h.RunFrame();
    int before = host->fixedSteps;
    host->StartSequence(Steps(&marks, 0.5f, 1));
    h.RunUntil([&] { return marks.size() == 2; }, 2.0);
    // Frame and fixed step are both 0.02 s, so they advance together and 0.5 / 0.02 = 25. The
    // difference is taken because a frame has already run before the start.
    EXPECT_EQ(host->fixedSteps - before, 25);  // 0.5 s of 0.02 s steps
}

// Counts before it waits, so the start gives 1 and each frame adds 1: after three frames, 4.
Sequence Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST(Sequences, StopByHandleOrNameAndEndWhenHiddenOrDestroyed) {
    test::SceneHarness h;
    GameObject* o = GameObject::Create("o");
    auto* host = o->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    SequenceHandle ha = host->StartSequence(Forever(&a));
    host->StartSequence(Forever(&b), "b");
    host->StartSequence(Forever(&c));
    h.RunFrames(3);
    EXPECT_EQ(a, 4);
    host->StopSequence(ha);
    host->StopSequence("b");
    h.RunFrames(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 7);
    // A sequence that was merely paused would go on in the two frames after showing and bring c to
    // 9.
    o->SetActive(false);
    h.RunFrames(2);
    o->SetActive(true);
    h.RunFrames(2);
    EXPECT_EQ(c, 7) << "hiding ends a sequence for good";
    int d = 0;
    host->StartSequence(Forever(&d));
    GameObject::Destroy(o);
    h.RunFrames(3);
    EXPECT_EQ(d, 2);  // at once, then once in the frame of the destroy
    EXPECT_EQ(World::Default().RunningSequences(), 0u);
}

TEST(Sequences, StartingOnAHiddenObjectDoesNothing) {
    test::SceneHarness h;
    GameObject* o = GameObject::Create("o");
    auto* host = o->AddComponent<Host>();
    o->SetActive(false);
    int a = 0;
    // Handle 0 means not started. The count stays 0 because calling Forever only creates the
    // coroutine; its body waits for StartSequence to run it.
    EXPECT_EQ(host->StartSequence(Forever(&a)), 0u);
    EXPECT_EQ(a, 0);
}

TEST(Sequences, InvokeCallsBackAfterTheDelay) {
    test::SceneHarness h(0.1, 0.02f);
    auto* host = GameObject::Create("o")->AddComponent<Host>();
    bool called = false;
    host->Invoke([&] { called = true; }, 0.5f);
    // Four frames of 0.1 s reach 0.4 s, short of the delay; the fifth reaches 0.5 s.
    h.RunFrames(4);
    EXPECT_FALSE(called);
    h.RunFrame();
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace wb
