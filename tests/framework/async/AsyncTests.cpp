// Background tasks and the main-thread dispatcher: continuations on the main thread in the
// frame loop, repeating tasks, named locks, and stopping every worker. Also built under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/async/Async.h"
#include "framework/async/Dispatcher.h"
#include "framework/async/TaskClock.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

using namespace std::chrono_literals;

class AsyncTest : public ::testing::Test {
protected:
    ~AsyncTest() override { Dispatcher::Reset(); }

    // Waits (without a frame) until `done` holds; the test fails if it never does.
    template <class F>
    static void WaitFor(F done) {
        for (int i = 0; i < 20000 && !done(); ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(done());
    }
    // Runs frames, a millisecond apart in real time, until `done` holds.
    template <class F>
    void RunFramesUntil(F done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            h.RunFrame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(done());
    }

    test::SceneHarness h;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Counters for workers that outlive the test body: members, so that they are still
    // there until the destructor's Reset has stopped every worker.
    std::atomic<int> runs{0};
    std::atomic<int> otherRuns{0};
};

TEST_F(AsyncTest, OneShotContinuationRunsOnTheMainThreadInTheNextFrame) {
    std::atomic<bool> ranElsewhere{false};
    auto task = Async::Run([&] { ranElsewhere = std::this_thread::get_id() != mainThread; });
    WaitFor([&] { return task->IsFinished(); });
    EXPECT_TRUE(ranElsewhere);

    // Set after the thread ended but before the next frame: still runs in that frame.
    int continued = 0;
    task->ContinueInMainThread([&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++continued;
    });
    EXPECT_EQ(continued, 0);
    h.RunFrame();
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(Dispatcher::ThreadedTasks().empty()) << "a finished task is dropped";
    h.RunFrames(3);
    EXPECT_EQ(continued, 1);
}

TEST_F(AsyncTest, ContinuationMayStartTheNextTask) {
    std::vector<int> order;
    auto first = Async::Run([] {});
    first->ContinueInMainThread([&] {
        order.push_back(1);
        Async::Run([] {})->ContinueInMainThread([&] { order.push_back(2); });
    });
    RunFramesUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(AsyncTest, DispatcherIsCreatedOnDemandAndOutlivesSceneLoads) {
    Dispatcher* d = Async::Dispatcher();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->name, "TheadDispatcher");
    EXPECT_EQ(Dispatcher::Instance(), d);
    Ref<Dispatcher> kept = d;
    World::Default().UnloadScene();
    EXPECT_EQ(kept.Get(), d);
    EXPECT_EQ(Dispatcher::Instance(), d);
}

TEST_F(AsyncTest, DispatcherFoundInTheSceneIsUsedAndKept) {
    GameObject* holder = GameObject::Create("Services");
    auto* placed = holder->AddComponent<Dispatcher>();
    EXPECT_EQ(Dispatcher::Instance(), placed);
    Ref<Dispatcher> kept = placed;
    World::Default().UnloadScene();
    EXPECT_EQ(kept.Get(), placed) << "its continuations must go on after a scene change";
}

// On a clock the test moves: frames 250 ms apart see a 100 ms task's runs two or three at a
// time, however slow or busy the machine is (the test waits for the runs, not for time).
TEST_F(AsyncTest, BackgroundTaskSeenEveryQuarterSecondContinuesTwoOrThreeTimes) {
    ManualTaskClock clock;
    TaskClock::SetCurrent(&clock);
    auto task = Async::RunInBackground("tick", 100, [&] { ++runs; });
    TaskClock::SetCurrent(nullptr);
    EXPECT_TRUE(task->IsBackgroundTask());
    int continued = 0;
    task->ContinueInMainThread([&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++continued;
    });
    WaitFor([&] { return task->CallBackQueue() == 1; });  // the run at 0 ms
    h.RunFrame();
    EXPECT_EQ(continued, 1);
    std::vector<int> perFrame;
    int answered = 1;
    for (int frame = 1; frame <= 6; ++frame) {
        continued = 0;
        clock.Advance(250);
        const int due = frame * 250 / 100 + 1;  // runs at 0, 100, 200, ... up to now
        WaitFor([&] { return runs == due && task->CallBackQueue() == size_t(due - answered); });
        h.RunFrame();
        perFrame.push_back(continued);
        answered = due;
    }
    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 2, 3, 2, 3}));
    EXPECT_FALSE(task->IsFinished());
    // Its thread waits on the test's clock: it must end before the clock goes with the test.
    EXPECT_TRUE(task->Stop());
}

// Quitting does not wait for ever on an action that never looks at its stop token.
TEST_F(AsyncTest, ResetLetsGoOfAnActionThatNeverReturns) {
    static std::atomic<bool> release{false};
    static std::atomic<bool> started{false};
    auto stuck = Async::Run([] {
        started = true;
        while (!release)
            std::this_thread::sleep_for(1ms);
    });
    auto fine = Async::RunInBackground("fine", 1, [&] { ++runs; });
    // Both actions running (a task stopped before its thread has begun never runs at all).
    WaitFor([&] { return runs > 0 && started; });
    Async::Reset();
    EXPECT_TRUE(Debug::Contains("1 task(s) did not stop within 2000 ms and are left running"));
    EXPECT_TRUE(fine->IsFinished());
    EXPECT_FALSE(stuck->IsFinished());
    EXPECT_TRUE(Dispatcher::ThreadedTasks().empty());
    release = true;  // it ends on its own, its state still there
    WaitFor([&] { return stuck->IsFinished(); });
}

// A continuation that calls Reset: the tasks it forgot get no further continuations, not even
// in the same frame, and its own task's remaining marks are not answered.
TEST_F(AsyncTest, AContinuationThatResetsEndsTheFrameDispatch) {
    ManualTaskClock clock;
    TaskClock::SetCurrent(&clock);
    auto resetting = Async::RunInBackground("a", 100, [&] { ++runs; });
    auto other = Async::RunInBackground("b", 100, [&] { ++otherRuns; });
    TaskClock::SetCurrent(nullptr);
    auto oneShot = Async::Run([] {});
    clock.Advance(400);
    WaitFor([&] { return resetting->CallBackQueue() == 5 && other->CallBackQueue() == 5; });
    WaitFor([&] { return oneShot->IsFinished(); });
    int resetCalls = 0, otherCalls = 0, oneShotCalls = 0;
    resetting->ContinueInMainThread([&] {
        ++resetCalls;
        Async::Reset();
    });
    other->ContinueInMainThread([&] { ++otherCalls; });
    oneShot->ContinueInMainThread([&] { ++oneShotCalls; });
    h.RunFrame();
    EXPECT_EQ(oneShotCalls, 1) << "one-shot tasks come first";
    EXPECT_EQ(resetCalls, 1);
    EXPECT_EQ(otherCalls, 0);
    h.RunFrames(3);
    EXPECT_EQ(resetCalls + otherCalls, 1);
}

// An action that throws ends its run, not the program; the reason reaches the log once.
TEST_F(AsyncTest, AnActionThatThrowsIsReportedAndTheProgramGoesOn) {
    auto task = Async::Run([]() -> void { throw std::runtime_error("the file was gone"); });
    int continued = 0;
    task->ContinueInMainThread([&] { ++continued; });
    auto repeating = Async::RunInBackground("flaky", 1, [&] {
        if (++runs % 2) throw 42;
    });
    RunFramesUntil([&] { return continued == 1 && runs >= 4; });
    // The third run's failure came before this frame (the fourth run began after it), so the
    // frame reports it if none before did.
    h.RunFrame();
    EXPECT_EQ(Debug::Count("Async: a task's action failed: the file was gone"), 1);
    EXPECT_TRUE(Debug::Contains("not a std::exception"));
    EXPECT_FALSE(repeating->IsFinished()) << "a background task runs on after a failed run";
}

TEST_F(AsyncTest, SameNameReturnsTheFirstTaskAndOnlyItRuns) {
    auto a = Async::RunInBackground("job", 1, [&] { ++runs; });
    auto b = Async::RunInBackground("job", 1, [&] { ++otherRuns; });
    EXPECT_EQ(a, b);
    EXPECT_EQ(Dispatcher::GetBackgroundTask("job"), a);
    EXPECT_TRUE(Dispatcher::HasBackgroundTask("job"));
    EXPECT_FALSE(Dispatcher::RegisterBackgroundTask(
        "job", std::make_shared<AsyncTask>([](StopToken) {}, 1)));
    WaitFor([&] { return runs >= 5; });
    EXPECT_EQ(otherRuns, 0);
    EXPECT_EQ(Dispatcher::BackgroundTasks().size(), 1u);
}

TEST_F(AsyncTest, MarksWaitWhileThereIsNoContinuation) {
    auto task = Async::RunInBackground("quiet", 1, [&] { ++runs; });
    WaitFor([&] { return runs >= 3; });
    h.RunFrame();
    EXPECT_GE(task->CallBackQueue(), 3u) << "nothing takes the marks without a continuation";
    int continued = 0;
    task->ContinueInMainThread([&] { ++continued; });
    h.RunFrame();
    EXPECT_GE(continued, 3);
}

TEST_F(AsyncTest, ResetStopsEveryWorkerPromptly) {
    std::atomic<int> fast{0};
    std::atomic<int> cooperative{0};
    std::atomic<int> sleepy{0};
    auto a = Async::RunInBackground("fast", 1, [&] { ++fast; });
    auto b = Async::Run([&](StopToken stop) {
        while (!stop.stop_requested()) {
            ++cooperative;
            std::this_thread::sleep_for(1ms);
        }
    });
    // A period of weeks: Reset must cut its sleep short, or this test never ends.
    auto c = Async::RunInBackground("sleepy", 2000000000, [&] { ++sleepy; });
    WaitFor([&] { return fast >= 3 && cooperative >= 3 && sleepy == 1; });

    Async::Reset();
    EXPECT_TRUE(Dispatcher::ThreadedTasks().empty());
    EXPECT_TRUE(Dispatcher::BackgroundTasks().empty());
    EXPECT_TRUE(a->IsFinished() && b->IsFinished() && c->IsFinished());
    const int counts[] = {fast, cooperative, sleepy};
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(fast, counts[0]);
    EXPECT_EQ(cooperative, counts[1]);
    EXPECT_EQ(sleepy, counts[2]);

    auto again = Async::RunInBackground("fast", 1, [] {});
    EXPECT_NE(again, a) << "after Reset the name is free again";
}

TEST_F(AsyncTest, ApplicationQuitStopsTheWorkers) {
    auto task = Async::RunInBackground("loop", 1, [&] { ++runs; });
    h.RunFrame();
    h.app().Shutdown();
    EXPECT_TRUE(Dispatcher::applicationIsQuitting);
    EXPECT_TRUE(task->IsFinished());
    EXPECT_TRUE(Dispatcher::BackgroundTasks().empty());
}

TEST(AsyncLocks, GetLockGivesOneObjectPerKeyUnderRacingThreads) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        const std::string key = "race" + std::to_string(round);
        std::vector<std::mutex*> seen(kThreads);
        std::atomic<int> waiting{kThreads};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                    std::this_thread::yield();  // all start together
                seen[i] = &Async::GetLock(key);
                std::lock_guard hold(*seen[i]);  // usable as a lock
            });
        }
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(std::set<std::mutex*>(seen.begin(), seen.end()).size(), 1u) << key;
    }
    EXPECT_NE(&Async::GetLock("one"), &Async::GetLock("two"));
}

// A global that dies at exit: a worker still writing to it then would touch freed memory.
std::string g_sharedText;

TEST(AsyncExit, WorkersAreStoppedBeforeTheProcessTearsDown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (const char* name : {"writer1", "writer2"}) {
                Async::RunInBackground(name, 0, [] {
                    std::lock_guard hold(Async::GetLock("text"));
                    g_sharedText.assign(64, 'x');
                });
            }
            std::this_thread::sleep_for(20ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace wb
