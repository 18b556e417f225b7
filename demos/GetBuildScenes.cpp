/*
 * Keeps the drop-down in step with the active scene, once in Start and again through a
 * scene-loaded listener held from OnEnable to OnDisable.
 */
#include "demos/GetBuildScenes.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace wb {

void GetBuildScenes::FindDropdown() {
    sceneDropdown = gameObject()->GetComponent<Dropdown>();
}

void GetBuildScenes::Start() {
    FindDropdown();
    ShowActiveScene();
}

void GetBuildScenes::OnEnable() {
    // Looked up here too, so the listener does not depend on Start having run.
    FindDropdown();
    sceneLoadedListener_ =
        SceneManager::AddSceneLoadedListener([this](const SceneInfo&) { ShowActiveScene(); });
}

void GetBuildScenes::OnDisable() {
    SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void GetBuildScenes::ShowActiveScene() const {
    if (!sceneDropdown) return;
    int option = sceneDropdown->FindOptionValue(SceneManager::ActiveScene().buildIndex);
    // A negative result means no option matches; the shown one then stays.
    if (option >= 0) sceneDropdown->SetValueWithoutNotify(option);
}

}  // namespace wb
