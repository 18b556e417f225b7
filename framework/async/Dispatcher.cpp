#include "framework/async/Dispatcher.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace wb {
namespace {

void ReportFailure(AsyncTask& task) {
    std::string failure = task.TakeFailure();
    if (!failure.empty()) Debug::LogError("Async: a task's action failed: " + failure);
}

// The workers must stop before the process's static objects are destroyed, also when the
// process exits without dropping its contexts (std::exit inside a run): an exit handler,
// registered with the first state, stops the workers of every state still alive. The list
// is the only process-wide thing here; it changes on the main thread only.
std::vector<DispatcherState*>& LiveStates() {
    static auto* states = new std::vector<DispatcherState*>;  // never freed: read at exit
    return *states;
}

void StopAll(DispatcherState& registry);

void StopEveryLiveState() {
    for (DispatcherState* state : std::vector(LiveStates()))
        StopAll(*state);
}

DispatcherState& Registry() {
    return EngineContext::Current().Get<DispatcherState>();
}

Ref<Dispatcher>& LiveInstance() {
    return Registry().instance;
}

// Stops every worker of `registry` and forgets its tasks (see Reset).
void StopAll(DispatcherState& registry) {
    std::vector<std::shared_ptr<AsyncTask>> all = std::move(registry.threaded);
    registry.threaded.clear();
    for (auto& [name, task] : registry.background)
        all.push_back(task);
    registry.background.clear();
    ++registry.resets;
    for (auto& task : all)
        task->RequestStop();  // all at once, then wait for each, within one shared wait
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(AsyncTask::kStopWaitMs);
    int leftRunning = 0;
    for (auto& task : all)
        leftRunning += !task->StopBy(deadline);
    if (leftRunning > 0)
        Debug::LogWarning("Async: " + std::to_string(leftRunning) +
                          " task(s) did not stop within " + std::to_string(AsyncTask::kStopWaitMs) +
                          " ms and are left running");
}

Dispatcher* FindInScene() {
    for (GameObject* root : World::Default().Roots())
        if (auto* found = root->GetComponentInChildren<Dispatcher>()) return found;
    return nullptr;
}

}  // namespace

Dispatcher* Dispatcher::Instance() {
    Ref<Dispatcher>& live = LiveInstance();
    if (live) return live.Get();
    Dispatcher* made = FindInScene();
    if (!made) made = GameObject::Create("TheadDispatcher")->AddComponent<Dispatcher>();
    // Continuations must go on running after a scene change.
    GameObject::DontDestroyOnLoad(made->gameObject());
    live = made;
    return made;
}

void Dispatcher::RegisterTask(std::shared_ptr<AsyncTask> asyncTask) {
    if (asyncTask) Registry().threaded.push_back(std::move(asyncTask));
}

bool Dispatcher::HasBackgroundTask(const std::string& taskName) {
    return Registry().background.count(taskName) > 0;
}

std::shared_ptr<AsyncTask> Dispatcher::GetBackgroundTask(const std::string& taskName) {
    auto& tasks = Registry().background;
    auto it = tasks.find(taskName);
    return it == tasks.end() ? nullptr : it->second;
}

bool Dispatcher::RegisterBackgroundTask(const std::string& taskName,
                                        std::shared_ptr<AsyncTask> asyncTask) {
    if (!asyncTask) return false;
    return Registry().background.emplace(taskName, std::move(asyncTask)).second;
}

void Dispatcher::Reset() {
    StopAll(Registry());
}

DispatcherState::DispatcherState() {
    static const bool exitHook = std::atexit(StopEveryLiveState) == 0;
    (void)exitHook;
    LiveStates().push_back(this);
}

DispatcherState::~DispatcherState() {
    std::erase(LiveStates(), this);
}

void DispatcherState::ReleaseObjects() {
    StopAll(*this);
}

const std::vector<std::shared_ptr<AsyncTask>>& Dispatcher::ThreadedTasks() {
    return Registry().threaded;
}

const std::map<std::string, std::shared_ptr<AsyncTask>>& Dispatcher::BackgroundTasks() {
    return Registry().background;
}

void Dispatcher::Update() {
    if (Instance() == this) Dispatch();  // an extra dispatcher stays idle
}

void Dispatcher::OnApplicationQuit() {
    applicationIsQuitting = true;
    Reset();
}

void Dispatcher::Dispatch() {
    DispatcherState& registry = Registry();
    _deadTasks.clear();
    // Snapshots: a continuation may start tasks or call Reset; after a Reset, the tasks it
    // forgot get no further continuations.
    const uint64_t resets = registry.resets;
    const auto threaded = registry.threaded;
    for (const auto& task : threaded) {
        if (!task->IsFinished()) continue;
        ReportFailure(*task);
        task->OnTaskFinished();
        if (registry.resets != resets) return;
        _deadTasks.push_back(task);
    }
    std::erase_if(registry.threaded, [&](const std::shared_ptr<AsyncTask>& task) {
        return std::find(_deadTasks.begin(), _deadTasks.end(), task) != _deadTasks.end();
    });
    std::vector<std::shared_ptr<AsyncTask>> background;
    for (const auto& [name, task] : registry.background)
        background.push_back(task);
    for (const auto& task : background) {
        ReportFailure(*task);
        task->OnTaskFinished();
        if (registry.resets != resets) return;
    }
}

}  // namespace wb
