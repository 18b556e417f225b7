/*
 * Runs the same pass over all active components from Start and from a scene-loaded listener,
 * because a newly loaded scene brings scalers that the first pass could not reach.
 */
#include "demos/MyCanvasSetting.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace wb {

void MyCanvasSetting::Start() {
    mySetting();
}

void MyCanvasSetting::OnEnable() {
    sceneLoadedListener_ = SceneManager::AddSceneLoadedListener(
        [this](const SceneInfo& scene) { OnLevelFinishedLoading(scene); });
}

void MyCanvasSetting::OnDisable() {
    // The listener captures this, so it must not outlive the component's active time.
    SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void MyCanvasSetting::OnLevelFinishedLoading(const SceneInfo&) {
    mySetting();
}

void MyCanvasSetting::mySetting() {
    World::Default().ForEachActiveComponent([](Component& c) {
        if (auto* scaler = dynamic_cast<CanvasScaler*>(&c))
            scaler->uiScaleMode = CanvasScaler::ScaleWithScreenSize;
    });
}

}  // namespace wb
