/*
 * Awake settles which instance survives; after that Update polls for quitting, and SwitchScene is
 * reached through its reflected name.
 */
#include "demos/SceneSwitch.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace wb {

void SceneSwitch::Awake() {
    // A duplicate gets marked too, so no scene load would clear it away and the branch below must
    // destroy it.
    GameObject::DontDestroyOnLoad(gameObject());
    if (switchInstance.Stored()) {
        // Hidden first, so that nothing else on this copy wakes before it goes.
        gameObject()->SetActive(false);
        GameObject::Destroy(gameObject());
        return;
    }
    switchInstance = this;
}

void SceneSwitch::Update() {
    if (!Input::GetKey("escape")) return;
    if (Application* app = Application::Current()) app->Quit(0);
}

void SceneSwitch::SwitchScene(int val) {
    // Choosing the active scene again would otherwise reload it.
    if (val != SceneManager::ActiveScene().buildIndex) SceneManager::LoadSceneAsync(val);
}

void SceneSwitch::Reflect(ComponentTypeBuilder<SceneSwitch>& t) {
    t.Field("sceneDropdown", &SceneSwitch::sceneDropdown)
        .Method("SwitchScene", &SceneSwitch::SwitchScene);
}

}  // namespace wb
