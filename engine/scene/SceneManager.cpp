/*
 * Keeps the scene list, the one pending load and the active scene in per-context state. A request
 * only records what to load; ProcessPendingLoad later asks the gate, swaps the world's contents,
 * completes the async operation and then tells the listeners. Requests made in between replace
 * each other, so only the latest is carried out.
 */
#include "engine/scene/SceneManager.h"

#include <cctype>
#include <optional>

#include "engine/core/AssetRoot.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"

namespace wb {
namespace {
struct State : ContextState {
    // Empty optional means not read yet, which differs from a list that was read and has no
    // scenes.
    std::optional<std::vector<std::string>> list;
    std::optional<SceneInfo> pending;
    std::shared_ptr<AsyncOperation> pendingOperation;  // of the pending load, if async
    SceneManager::LoadGate gate;
    SceneInfo active;
    std::vector<std::pair<int, SceneManager::Listener>> listeners;
    int nextId = 1;
};
State& S() {
    return EngineContext::Current().Get<State>();
}

std::vector<std::string> ReadBuildList() {
    std::string file = AssetRoot::File("Scenes/BuildScenes.json");
    std::string error;
    auto v = Value::ParseFile(file, error);
    std::vector<std::string> out;
    if (!v || !v->IsArray()) {
        Debug::LogError("SceneManager: cannot read the scene list " + file + ": " +
                        (v ? "it must be an array of scene paths" : error));
        return out;
    }
    // Entries that aren't strings are dropped and later ones move up: ["A", 5, "B"] gives B index
    // 1.
    for (const Value& e : v->AsArray())
        if (e.IsString()) out.push_back(e.AsString());
    return out;
}
}  // namespace

const std::vector<std::string>& SceneManager::BuildList() {
    // A failed read is stored as an empty list, so the error is logged once and the file is not
    // tried again until the list is set or the context is new.
    if (!S().list) S().list = ReadBuildList();
    return *S().list;
}

std::string SceneManager::BuildName(int buildIndex) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return "";
    const std::string& path = list[buildIndex];
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int SceneManager::FindBuildIndex(const std::string& name) {
    auto lower = [](std::string s) {
        // The cast to unsigned char matters because std::tolower is undefined for negative values
        // other than EOF.
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // Where two scenes share a short name, the lowest index wins: "level1" finds "A/Level1" before
    // "B/Level1".
    for (int i = 0; i < SceneCount(); ++i)
        if (lower(BuildName(i)) == lower(name)) return i;
    return -1;
}

void SceneManager::SetBuildList(std::vector<std::string> paths) {
    S().list = std::move(paths);
}

namespace {

// A new request replaces the pending one; an operation waiting on that one is over.
void Request(SceneInfo info, std::shared_ptr<AsyncOperation> operation) {
    // The replaced operation must be finished before its pointer is overwritten, or a caller
    // polling it would wait for ever. This also applies when a plain LoadScene, with a null
    // operation, replaces an async one.
    if (S().pendingOperation) S().pendingOperation->isDone = true;
    S().pending = std::move(info);
    S().pendingOperation = std::move(operation);
}

// Callers check this before indexing the list, because operator[] does no range check.
bool InList(int buildIndex) {
    const auto& list = SceneManager::BuildList();
    if (buildIndex >= 0 && buildIndex < static_cast<int>(list.size())) return true;
    Debug::LogError("SceneManager: no scene " + std::to_string(buildIndex) +
                    " in the build list (" + std::to_string(list.size()) + " scenes)");
    return false;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    if (InList(buildIndex)) Request(SceneInfo{buildIndex, "", BuildList()[buildIndex]}, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!InList(buildIndex)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    Request(SceneInfo{buildIndex, "", BuildList()[buildIndex]}, operation);
    return operation;
}

bool SceneManager::LoadPending() {
    return S().pending.has_value();
}

bool SceneManager::PendingLoadReady() {
    // The gate is called only with a load pending, and again on every query, so it may run several
    // times for one request.
    return S().pending && (!S().gate || S().gate(*S().pending));
}

void SceneManager::SetLoadGate(LoadGate gate) {
    S().gate = std::move(gate);
}

bool SceneManager::ProcessPendingLoad() {
    if (!PendingLoadReady()) return false;
    SceneInfo info = *S().pending;
    // Pending state is cleared before the build and the listeners run, so a scene requested by
    // either stays pending for the next call instead of being wiped here.
    S().pending.reset();
    auto operation = std::move(S().pendingOperation);
    World& world = World::Default();
    // The old scene goes before the new file is read; if reading fails, it is not brought back.
    world.UnloadScene();
    std::string file = AssetRoot::File(info.path) + ".json";
    std::string error;
    auto v = Value::ParseFile(file, error);
    bool ok = false;
    if (!v) {
        Debug::LogError(file + ": " + error);
    } else if (!v->IsObject()) {
        Debug::LogError(file + ": a scene must be an object with \"objects\"");
    } else {
        info.name = (*v)["name"].IsString() ? (*v)["name"].AsString() : info.path;
        ObjectBuilder builder(world, file, false);
        ok = builder.BuildScene((*v)["objects"]);
    }
    // Covers a file that could not be used as well as one whose "name" is "". The scene becomes
    // active and listeners are called even when the load failed.
    if (info.name.empty()) info.name = info.path;
    S().active = info;
    if (operation) {
        operation->isDone = true;
        operation->loaded = ok;
    }
    auto listeners = S().listeners;  // a listener may add or remove listeners
    for (auto& [id, fn] : listeners)
        fn(info);
    return ok;
}

const SceneInfo& SceneManager::ActiveScene() {
    return S().active;
}

int SceneManager::AddSceneLoadedListener(Listener fn) {
    // Ids start at 1 and count up without reuse, so a stale id cannot remove a newer listener.
    S().listeners.emplace_back(S().nextId, std::move(fn));
    return S().nextId++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    // An unknown id does nothing. Removal during a notification takes effect from the next load,
    // as the current round runs on a copy.
    std::erase_if(S().listeners, [&](const auto& p) { return p.first == id; });
}

}  // namespace wb
