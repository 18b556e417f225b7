// Work on a thread of its own with a continuation for the main thread. A one-shot task runs
// its action once; a background task runs it again and again, sleeping its period between
// runs, and counts every completed run so that the continuation can run once per run. The
// Dispatcher calls OnTaskFinished on the main thread each frame.
//
// Stopping (Stop, Reset, destruction) asks the thread to stop and waits for it: a background
// task's sleep ends at once, and no new run starts; an action already running is waited for.
// An action that takes a StopToken can watch it to end early.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

#include "framework/async/StopToken.h"

namespace wb {

class AsyncTask {
public:
    using Action = std::function<void(StopToken)>;

    // One-shot: the thread runs `action` once and ends.
    explicit AsyncTask(Action action);
    // Background: the thread runs `action`, notes the run, sleeps `runFrequencyMs`
    // milliseconds, and so on until stopped.
    AsyncTask(Action action, int runFrequencyMs);
    // Stops the thread and waits for it.
    virtual ~AsyncTask();
    AsyncTask(const AsyncTask&) = delete;
    AsyncTask& operator=(const AsyncTask&) = delete;

    const std::thread& Thread() const { return thread_; }
    // The mutex guarding the count of completed runs.
    std::mutex& LockObject() const { return lockObject_; }
    // Completed runs not yet answered by the continuation (background tasks; 0 otherwise).
    size_t CallBackQueue() const;

    // The thread is no longer running the task.
    bool IsFinished() const { return finished_.load(std::memory_order_acquire); }
    virtual bool IsBackgroundTask() const { return background_; }
    // Sets the main-thread continuation (replacing an earlier one).
    void ContinueInMainThread(std::function<void()> action);
    // On the main thread: runs the continuation once (one-shot) or once per completed run
    // (background); nothing without a continuation.
    virtual void OnTaskFinished();

    // Asks the thread to stop and waits for it to end.
    void Stop();
    // Asks without waiting (so that many tasks can stop at once).
    void RequestStop();

private:
    void RunOnce();
    void RunRepeatedly();
    size_t TakeCompletedRuns();

    std::thread thread_;
    mutable std::mutex lockObject_;
    std::condition_variable wake_;  // ends a background task's sleep early
    size_t completedRuns_ = 0;      // guarded by lockObject_
    bool background_;
    std::function<void()> onTaskFinished_;
    Action action_;
    int periodMs_ = 0;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace wb
