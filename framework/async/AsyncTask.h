// Work on a thread of its own with a continuation for the main thread. A one-shot task runs
// its action once; a background task runs it again and again, sleeping its period between
// runs (on TaskClock::Current()), and counts every completed run so that the continuation
// can run once per run. The Dispatcher calls OnTaskFinished on the main thread each frame.
//
// Stopping (Stop, Reset, destruction) asks the thread to stop and waits for it, at most
// kStopWaitMs: a background task's sleep ends at once and no new run starts; an action
// already running is waited for that long, and one that does not return by then is left to
// finish on its own (its thread keeps only the task's shared state alive), so that quitting
// never hangs on it. An action that takes a StopToken can watch it to end early. An action
// that throws ends that run; the reason is kept for the main thread (TakeFailure).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/async/StopToken.h"

namespace wb {

class AsyncTask {
public:
    using Action = std::function<void(StopToken)>;
    using Deadline = std::chrono::steady_clock::time_point;
    static constexpr int kStopWaitMs = 2000;

    // One-shot: the thread runs `action` once and ends.
    explicit AsyncTask(Action action);
    // Background: the thread runs `action`, notes the run, sleeps `runFrequencyMs`
    // milliseconds, and so on until stopped.
    AsyncTask(Action action, int runFrequencyMs);
    // Stops the thread and waits for it (at most kStopWaitMs).
    virtual ~AsyncTask();
    AsyncTask(const AsyncTask&) = delete;
    AsyncTask& operator=(const AsyncTask&) = delete;

    const std::thread& Thread() const { return thread_; }
    // The mutex guarding the count of completed runs.
    std::mutex& LockObject() const;
    // Completed runs not yet answered by the continuation (background tasks; 0 otherwise).
    size_t CallBackQueue() const;

    // The thread is no longer running the task.
    bool IsFinished() const;
    virtual bool IsBackgroundTask() const { return background_; }
    // Sets the main-thread continuation (replacing an earlier one).
    void ContinueInMainThread(std::function<void()> action);
    // On the main thread: runs the continuation once (one-shot) or once per completed run
    // (background); nothing without a continuation, and no further runs of it once the
    // task is being stopped (a continuation that calls Reset ends its own loop).
    virtual void OnTaskFinished();
    // What the action threw since the last call ("" if nothing).
    std::string TakeFailure();

    // Asks the thread to stop and waits for it to end, at most kStopWaitMs; false if it was
    // left running.
    bool Stop();
    // Asks without waiting (so that many tasks can stop at once).
    void RequestStop();
    // Waits until `deadline` for the thread to end; false if it was left running.
    bool StopBy(Deadline deadline);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    bool background_;
    std::function<void()> onTaskFinished_;
};

}  // namespace wb
