// Puts every canvas scaler of the loaded scenes in the mode that scales with the screen size,
// before the first tick and again after every scene load while active.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

struct SceneInfo;

class MyCanvasSetting : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void mySetting();
    // The scene-loaded handler; it ignores its argument.
    void OnLevelFinishedLoading(const SceneInfo& scene);

private:
    int sceneLoadedListener_ = 0;
};

}  // namespace wb
