#include "framework/async/TaskClock.h"

#include <chrono>

namespace wb {
namespace {

class SteadyTaskClock : public TaskClock {
public:
    int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    // Sleeps the period after each run, however long the run took.
    int64_t NextWakeMs(int64_t, int periodMs) const override { return NowMs() + periodMs; }
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                   int64_t untilMs, const std::function<bool()>& stopped) override {
        wake.wait_for(lock, std::chrono::milliseconds(untilMs - NowMs()), stopped);
    }
};

// Never destroyed: workers still sleeping on it at exit are stopped by a handler that may run
// after the statics made since are gone.
TaskClock& Steady() {
    static SteadyTaskClock* steady = new SteadyTaskClock;
    return *steady;
}

std::atomic<TaskClock*>& CurrentClock() {
    static std::atomic<TaskClock*> current{nullptr};  // nullptr: the steady clock
    return current;
}

}  // namespace

TaskClock& TaskClock::Current() {
    TaskClock* set = CurrentClock().load();
    return set ? *set : Steady();
}

void TaskClock::SetCurrent(TaskClock* clock) {
    CurrentClock().store(clock);
}

void ManualTaskClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                                int64_t untilMs, const std::function<bool()>& stopped) {
    // Advance does not know the sleepers: they look at the clock every millisecond.
    while (!stopped() && NowMs() < untilMs)
        wake.wait_for(lock, std::chrono::milliseconds(1));
}

}  // namespace wb
