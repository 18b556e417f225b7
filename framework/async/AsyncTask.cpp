#include "framework/async/AsyncTask.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace wb {

AsyncTask::AsyncTask(Action action) : background_(false), action_(std::move(action)) {
    // Started last, once every member it uses exists.
    thread_ = std::thread([this] { RunOnce(); });
}

AsyncTask::AsyncTask(Action action, int runFrequencyMs)
    : background_(true), action_(std::move(action)), periodMs_(std::max(0, runFrequencyMs)) {
    thread_ = std::thread([this] { RunRepeatedly(); });
}

AsyncTask::~AsyncTask() {
    Stop();
}

void AsyncTask::RunOnce() {
    const StopToken stop(&stopRequested_);
    if (action_ && !stop.stop_requested()) action_(stop);
    finished_.store(true, std::memory_order_release);
}

void AsyncTask::RunRepeatedly() {
    const StopToken stop(&stopRequested_);
    while (!stop.stop_requested()) {
        if (action_) action_(stop);
        std::unique_lock lock(lockObject_);
        ++completedRuns_;
        // Sleeps the period; a stop request wakes it at once.
        wake_.wait_for(lock, std::chrono::milliseconds(periodMs_),
                       [&] { return stop.stop_requested(); });
    }
    finished_.store(true, std::memory_order_release);
}

size_t AsyncTask::CallBackQueue() const {
    std::lock_guard lock(lockObject_);
    return completedRuns_;
}

void AsyncTask::ContinueInMainThread(std::function<void()> action) {
    onTaskFinished_ = std::move(action);
}

size_t AsyncTask::TakeCompletedRuns() {
    std::lock_guard lock(lockObject_);
    return std::exchange(completedRuns_, 0);
}

void AsyncTask::OnTaskFinished() {
    if (!onTaskFinished_) return;
    // A copy: the continuation may replace itself through ContinueInMainThread.
    const std::function<void()> continuation = onTaskFinished_;
    // A background task answers the runs completed so far; later ones wait for next frame.
    const size_t runs = IsBackgroundTask() ? TakeCompletedRuns() : 1;
    for (size_t i = 0; i < runs; ++i)
        continuation();
}

void AsyncTask::RequestStop() {
    {
        // Under the lock, so that a worker about to sleep cannot miss the wake-up.
        std::lock_guard lock(lockObject_);
        stopRequested_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
}

void AsyncTask::Stop() {
    RequestStop();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace wb
