#include "framework/async/Dispatcher.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace wb {
namespace {

struct TaskRegistry {
    std::vector<std::shared_ptr<AsyncTask>> threaded;
    std::map<std::string, std::shared_ptr<AsyncTask>> background;
};

// Never freed: the workers are stopped by Reset, at the latest from an exit handler that
// runs before the static objects that existed when the first task started are destroyed.
TaskRegistry& Registry() {
    static TaskRegistry* registry = [] {
        auto* made = new TaskRegistry;
        std::atexit([] { Dispatcher::Reset(); });
        return made;
    }();
    return *registry;
}

Ref<Dispatcher>& LiveInstance() {
    static Ref<Dispatcher> instance;
    return instance;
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
    TaskRegistry& registry = Registry();
    std::vector<std::shared_ptr<AsyncTask>> all = std::move(registry.threaded);
    registry.threaded.clear();
    for (auto& [name, task] : registry.background)
        all.push_back(task);
    registry.background.clear();
    for (auto& task : all)
        task->RequestStop();  // all at once, then wait for each
    for (auto& task : all)
        task->Stop();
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
    TaskRegistry& registry = Registry();
    _deadTasks.clear();
    // Snapshots: a continuation may start tasks or call Reset.
    const auto threaded = registry.threaded;
    for (const auto& task : threaded) {
        if (!task->IsFinished()) continue;
        task->OnTaskFinished();
        _deadTasks.push_back(task);
    }
    std::erase_if(registry.threaded, [&](const std::shared_ptr<AsyncTask>& task) {
        return std::find(_deadTasks.begin(), _deadTasks.end(), task) != _deadTasks.end();
    });
    std::vector<std::shared_ptr<AsyncTask>> background;
    for (const auto& [name, task] : registry.background)
        background.push_back(task);
    for (const auto& task : background)
        task->OnTaskFinished();
}

}  // namespace wb
