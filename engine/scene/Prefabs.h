// Prefabs: object trees read from assets/<path>.prefab.json. Loaded as assets (never drawn
// or ticked), each is built once and shared until UnloadAll; fields name them with
// {"asset": path}, and game code reaches them through Resources::LoadPrefab and copies them
// with Instantiate. Data files build instances of them in place ("prefab": path, with
// overrides: PrefabInstances) from their parsed files, which are read once per context.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace wb {

class GameObject;

class Prefabs {
public:
    // The prefab at `path`, built on first use; nullptr after one log line when the file
    // is missing or malformed or the prefab contains itself.
    static GameObject* Load(const std::string& path);
    // The parsed file of the prefab at `path` (read on first use); none with the reason in
    // `error` when it is missing or not JSON.
    static std::optional<Value> Source(const std::string& path, std::string& error);
    // Destroys every loaded prefab.
    static void UnloadAll();
};

}  // namespace wb
