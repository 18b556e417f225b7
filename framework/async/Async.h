// Entry points for background work: Run starts an action once on a thread of its own;
// RunInBackground starts a named action that repeats at a period on its own thread; both
// hand back the task, whose ContinueInMainThread sets what the Dispatcher runs on the main
// thread afterwards. Run, RunInBackground and Reset belong to the main thread; GetLock hands
// out one mutex per key, from any thread.
//
//   auto task = Async::Run([] { LoadBigFile(); });
//   task->ContinueInMainThread([] { ShowIt(); });
//
// Actions may take a StopToken to notice Dispatcher::Reset early; a plain action is
// waited for at most AsyncTask::kStopWaitMs and then left to finish on its own, so quitting
// never hangs. Reset runs when the application quits and, failing that, at exit. An action
// that throws is logged on the main thread ("Async: a task's action failed: ...").
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "framework/async/AsyncTask.h"

namespace wb {

class Dispatcher;

class Async {
public:
    static wb::Dispatcher* Dispatcher();

    static std::shared_ptr<AsyncTask> Run(std::function<void()> action);
    static std::shared_ptr<AsyncTask> Run(AsyncTask::Action action);
    // The task already running under `taskName`, if any (the new action is then unused).
    static std::shared_ptr<AsyncTask> RunInBackground(const std::string& taskName,
                                                      int runFrequencyMs,
                                                      std::function<void()> action);
    static std::shared_ptr<AsyncTask> RunInBackground(const std::string& taskName,
                                                      int runFrequencyMs, AsyncTask::Action action);

    // Stops every worker and forgets every task (Dispatcher::Reset); for the application's
    // shutdown.
    static void Reset();

    // The one mutex stored for `key`, made on the first request; safe from any thread. It
    // lives until the process ends.
    static std::mutex& GetLock(const std::string& key);
};

}  // namespace wb
