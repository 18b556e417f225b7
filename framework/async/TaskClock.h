// The clock a background task sleeps its period by. The real one is the steady clock; a
// test can put in a ManualTaskClock that moves only when told, so that "a run every 100 ms,
// seen every 250 ms" is counted in the clock's time whatever the machine's speed or load.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace wb {

class TaskClock {
public:
    virtual ~TaskClock() = default;
    virtual int64_t NowMs() const = 0;
    // When a task that last woke at `lastWakeMs` and has just finished a run wakes next.
    virtual int64_t NextWakeMs(int64_t lastWakeMs, int periodMs) const = 0;
    // Waits under `lock` on `wake` until the clock reads `untilMs` or `stopped()` holds.
    virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                           int64_t untilMs, const std::function<bool()>& stopped) = 0;

    // The clock new background tasks use: the steady clock unless a test set another.
    static TaskClock& Current();
    // nullptr puts the steady clock back. The clock must outlive the tasks made with it.
    static void SetCurrent(TaskClock* clock);
};

// Time moves only by Advance; a run takes no time on it, so a task of period p runs at
// 0, p, 2p, ... of this clock.
class ManualTaskClock : public TaskClock {
public:
    int64_t NowMs() const override { return now_.load(); }
    int64_t NextWakeMs(int64_t lastWakeMs, int periodMs) const override {
        return lastWakeMs + periodMs;
    }
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                   int64_t untilMs, const std::function<bool()>& stopped) override;
    void Advance(int64_t ms) { now_ += ms; }

private:
    std::atomic<int64_t> now_{0};
};

}  // namespace wb
