// The component that brings background work back to the main thread: every frame (Update)
// it runs the continuation of each one-shot task whose thread has ended, then drops it, and
// the continuation of each named background task once per run completed since the last
// frame. Created on demand (Instance) on an object named "TheadDispatcher" that is kept
// across scene loads. The task lists, the live dispatcher and the quitting flag are a state
// of the current engine context (main-thread only): dropping the context stops its tasks,
// and a new context starts with none.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/scene/Component.h"
#include "framework/async/AsyncTask.h"

namespace wb {

class Dispatcher;

// The tasks of one engine context, and its dispatcher.
struct DispatcherState : ContextState {
    DispatcherState();
    ~DispatcherState() override;
    DispatcherState(const DispatcherState&) = delete;
    DispatcherState& operator=(const DispatcherState&) = delete;

    std::vector<std::shared_ptr<AsyncTask>> threaded;
    std::map<std::string, std::shared_ptr<AsyncTask>> background;
    uint64_t resets = 0;  // a dispatch step ends when a continuation resets
    Ref<Dispatcher> instance;
    bool applicationIsQuitting = false;
    // The context's end stops its workers (as Reset does).
    void ReleaseObjects() override;
};

class Dispatcher : public Component {
public:
    // The live dispatcher: an existing one in the scene, or a new one on a new object
    // "TheadDispatcher". Either way its object is kept across scene loads.
    static Dispatcher* Instance();

    static void RegisterTask(std::shared_ptr<AsyncTask> asyncTask);
    static bool HasBackgroundTask(const std::string& taskName);
    static std::shared_ptr<AsyncTask> GetBackgroundTask(const std::string& taskName);
    // Returns false (and keeps the first) when the name is taken.
    static bool RegisterBackgroundTask(const std::string& taskName,
                                       std::shared_ptr<AsyncTask> asyncTask);
    // Stops every worker of both kinds, waiting for them together at most
    // AsyncTask::kStopWaitMs (those still running are left to end on their own, with a log
    // line), and forgets every task. Called from a continuation, it also ends that frame's
    // dispatch: no forgotten task's continuation runs after it.
    static void Reset();

    static const std::vector<std::shared_ptr<AsyncTask>>& ThreadedTasks();
    static const std::map<std::string, std::shared_ptr<AsyncTask>>& BackgroundTasks();
    // Set when the application quits; nothing reads it.
    static inline ContextValue<DispatcherState, bool, &DispatcherState::applicationIsQuitting>
        applicationIsQuitting;

    void Update() override;
    void OnApplicationQuit() override;

private:
    // Runs the continuations due this frame (the dispatch step).
    void Dispatch();

    std::vector<std::shared_ptr<AsyncTask>> _deadTasks;
};

}  // namespace wb
