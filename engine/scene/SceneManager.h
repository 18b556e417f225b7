// The build's scene list and scene loading. A scene is a JSON file under assets/
// ({"name": "...", "objects": [...]}, see ObjectBuilder.h); the list is
// assets/Scenes/BuildScenes.json, an array of scene paths, index 0 first.
// LoadScene replaces the current scene at the end of the frame, then fires scene-loaded.
// LoadSceneAsync does the same and hands back an operation that says when the load is done,
// so that a caller can wait for it frame by frame (nothing blocks: the load still happens at
// the frame boundary). A load gate, where one is set, may hold a requested load: it stays
// pending and is tried again at each frame's end (a browser fetching the package that holds
// the scene's files).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::string path;
};

// A load requested with LoadSceneAsync. `isDone` turns true at the frame boundary that
// carried the load out (`loaded` then says whether the scene was built without errors), or
// when a later request replaced it before it ran (`loaded` stays false).
struct AsyncOperation {
    bool isDone = false;
    bool loaded = false;
    float progress() const { return isDone ? 1.0f : 0.0f; }
};

class SceneManager {
public:
    // Reads the list from assets/Scenes/BuildScenes.json unless one was set.
    static const std::vector<std::string>& BuildList();
    static void SetBuildList(std::vector<std::string> paths);
    static int SceneCount() { return static_cast<int>(BuildList().size()); }
    // A listed scene's short name: the last part of its path ("Scenes/Level3" -> "Level3");
    // "" for an index outside the list.
    static std::string BuildName(int buildIndex);
    // The index of the listed scene whose short name equals `name` in any letter case, or -1.
    static int FindBuildIndex(const std::string& name);

    // Asks for scene `buildIndex` to replace the current one at the end of this frame. An
    // index outside the list logs a line and changes nothing.
    static void LoadScene(int buildIndex);
    // As LoadScene; nullptr (after the same log line) for an index outside the list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static bool LoadPending();
    // Whether the gate lets the pending load go ahead now (true without a gate).
    static bool PendingLoadReady();
    using LoadGate = std::function<bool(const SceneInfo& scene)>;
    // nullptr: every load goes ahead at once.
    static void SetLoadGate(LoadGate gate);
    // Carries out a requested load now, unless the gate holds it (the application loop calls
    // this at frame end). Returns true if a scene was loaded without errors.
    static bool ProcessPendingLoad();
    static const SceneInfo& ActiveScene();

    using Listener = std::function<void(const SceneInfo&)>;
    static int AddSceneLoadedListener(Listener fn);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace wb
