// Prefabs: object trees read from assets/<path>.prefab.json into the world as assets (never
// drawn or ticked), each built once and shared until UnloadAll. Scenes and prefabs name them
// ("prefab": path, {"asset": path}); game code reaches them through Resources::LoadPrefab
// and copies them with Instantiate.
#pragma once

#include <string>

namespace wb {

class GameObject;

class Prefabs {
public:
    // The prefab at `path`, built on first use; nullptr after one log line when the file
    // is missing or malformed or the prefab contains itself.
    static GameObject* Load(const std::string& path);
    // Destroys every loaded prefab.
    static void UnloadAll();
};

}  // namespace wb
