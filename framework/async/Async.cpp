/*
 * Creates tasks and hands them to the Dispatcher's static lists, from which its frame step runs
 * their continuations. Overloads taking a plain action wrap it to ignore the stop token, then
 * forward to those taking AsyncTask::Action.
 */
#include "framework/async/Async.h"

#include <map>

#include "framework/async/Dispatcher.h"

namespace wb {
namespace {

struct LockTable {
    std::mutex guard;
    std::map<std::string, std::mutex> locks;  // nodes never move
};
// Never freed, so a worker still holding a lock at exit finds it in place.
LockTable& Locks() {
    static LockTable* table = new LockTable;
    return *table;
}

AsyncTask::Action IgnoringStop(std::function<void()> action) {
    return [action = std::move(action)](StopToken) {
        if (action) action();
    };
}

}  // namespace

wb::Dispatcher* Async::Dispatcher() {
    return wb::Dispatcher::Instance();
}

std::shared_ptr<AsyncTask> Async::Run(std::function<void()> action) {
    return Run(IgnoringStop(std::move(action)));
}

std::shared_ptr<AsyncTask> Async::Run(AsyncTask::Action action) {
    auto task = std::make_shared<AsyncTask>(std::move(action));
    // The registry's share keeps the task alive if the caller drops the returned pointer; without
    // it, the destructor would stop the thread and could block for kStopWaitMs.
    wb::Dispatcher::RegisterTask(task);
    wb::Dispatcher::Instance();  // the frame loop needs one to run the continuation
    return task;
}

std::shared_ptr<AsyncTask> Async::RunInBackground(const std::string& taskName, int runFrequencyMs,
                                                  std::function<void()> action) {
    return RunInBackground(taskName, runFrequencyMs, IgnoringStop(std::move(action)));
}

std::shared_ptr<AsyncTask> Async::RunInBackground(const std::string& taskName, int runFrequencyMs,
                                                  AsyncTask::Action action) {
    // Looked up first because the constructor starts the thread at once. A stopped task still
    // holds its name until Reset.
    if (auto running = wb::Dispatcher::GetBackgroundTask(taskName)) return running;
    auto task = std::make_shared<AsyncTask>(std::move(action), runFrequencyMs);
    wb::Dispatcher::RegisterBackgroundTask(taskName, task);
    wb::Dispatcher::Instance();
    return task;
}

void Async::Reset() {
    wb::Dispatcher::Reset();
}

std::mutex& Async::GetLock(const std::string& key) {
    LockTable& table = Locks();
    // Guards only the lookup or insertion; the caller receives the key's mutex unlocked.
    std::lock_guard lock(table.guard);
    return table.locks[key];
}

}  // namespace wb
