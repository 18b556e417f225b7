#include "framework/async/AsyncTask.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <utility>

#include "framework/async/TaskClock.h"

namespace wb {

// Everything the worker thread touches, kept alive by the thread itself, so that a task
// whose action never returns can be let go without the thread reaching freed memory.
struct AsyncTask::Shared {
    Action action;
    int periodMs = 0;
    TaskClock* clock = nullptr;
    int64_t startMs = 0;  // read when the task is made, not when its thread gets going
    mutable std::mutex lockObject;
    std::condition_variable wake;  // ends a background task's sleep early; tells of the end
    size_t completedRuns = 0;      // guarded by lockObject
    std::string failure;           // guarded by lockObject
    std::atomic<bool> stopRequested{false};
    bool finished = false;  // guarded by lockObject
    std::atomic<bool> finishedFlag{false};

    void Run(StopToken stop) {
        try {
            if (action) action(stop);
        } catch (const std::exception& e) {
            std::lock_guard lock(lockObject);
            failure = e.what();
        } catch (...) {
            std::lock_guard lock(lockObject);
            failure = "an exception that is not a std::exception";
        }
    }
    void Finish() {
        {
            std::lock_guard lock(lockObject);
            finished = true;
            finishedFlag.store(true, std::memory_order_release);
        }
        wake.notify_all();
    }
    void RunOnce() {
        const StopToken stop(&stopRequested);
        if (!stop.stop_requested()) Run(stop);
        Finish();
    }
    void RunRepeatedly() {
        const StopToken stop(&stopRequested);
        int64_t wakeAt = startMs;
        while (!stop.stop_requested()) {
            Run(stop);
            std::unique_lock lock(lockObject);
            ++completedRuns;
            wakeAt = clock->NextWakeMs(wakeAt, periodMs);
            clock->WaitUntil(lock, wake, wakeAt, [&] { return stop.stop_requested(); });
        }
        Finish();
    }
};

AsyncTask::AsyncTask(Action action) : shared_(std::make_shared<Shared>()), background_(false) {
    shared_->action = std::move(action);
    thread_ = std::thread([shared = shared_] { shared->RunOnce(); });
}

AsyncTask::AsyncTask(Action action, int runFrequencyMs)
    : shared_(std::make_shared<Shared>()), background_(true) {
    shared_->action = std::move(action);
    shared_->periodMs = std::max(0, runFrequencyMs);
    shared_->clock = &TaskClock::Current();
    shared_->startMs = shared_->clock->NowMs();
    thread_ = std::thread([shared = shared_] { shared->RunRepeatedly(); });
}

AsyncTask::~AsyncTask() {
    Stop();
}

std::mutex& AsyncTask::LockObject() const {
    return shared_->lockObject;
}

bool AsyncTask::IsFinished() const {
    return shared_->finishedFlag.load(std::memory_order_acquire);
}

size_t AsyncTask::CallBackQueue() const {
    std::lock_guard lock(shared_->lockObject);
    return shared_->completedRuns;
}

std::string AsyncTask::TakeFailure() {
    std::lock_guard lock(shared_->lockObject);
    return std::exchange(shared_->failure, std::string());
}

void AsyncTask::ContinueInMainThread(std::function<void()> action) {
    onTaskFinished_ = std::move(action);
}

void AsyncTask::OnTaskFinished() {
    if (!onTaskFinished_) return;
    // A copy: the continuation may replace itself through ContinueInMainThread.
    const std::function<void()> continuation = onTaskFinished_;
    if (!IsBackgroundTask()) {
        continuation();
        return;
    }
    // One mark at a time, so that a continuation that stops the task ends the loop; runs
    // completed meanwhile wait for the next frame.
    size_t runs = CallBackQueue();
    for (size_t i = 0; i < runs && !shared_->stopRequested.load(); ++i) {
        {
            std::lock_guard lock(shared_->lockObject);
            if (shared_->completedRuns == 0) break;
            --shared_->completedRuns;
        }
        continuation();
    }
}

void AsyncTask::RequestStop() {
    {
        // Under the lock, so that a worker about to sleep cannot miss the wake-up.
        std::lock_guard lock(shared_->lockObject);
        shared_->stopRequested.store(true, std::memory_order_release);
    }
    shared_->wake.notify_all();
}

bool AsyncTask::Stop() {
    return StopBy(std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopWaitMs));
}

bool AsyncTask::StopBy(Deadline deadline) {
    RequestStop();
    if (!thread_.joinable()) return true;
    if (thread_.get_id() == std::this_thread::get_id()) return false;
    bool ended = false;
    {
        std::unique_lock lock(shared_->lockObject);
        ended = shared_->wake.wait_until(lock, deadline, [&] { return shared_->finished; });
    }
    if (ended)
        thread_.join();
    else
        thread_.detach();  // it holds its own share of the state and ends on its own
    return ended;
}

}  // namespace wb
