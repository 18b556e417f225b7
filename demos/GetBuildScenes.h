// Sits on the scene drop-down (whose options and bindings are authored with the scene) and
// keeps its shown option on the scene that is open: after every scene load the drop-down
// shows the option whose value is the active scene's build index, without firing it, so
// that choosing any other scene is a change.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Dropdown;

class GetBuildScenes : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Dropdown* dropdown() const { return sceneDropdown; }

private:
    void FindDropdown();
    void ShowActiveScene() const;

    Ref<Dropdown> sceneDropdown;
    int sceneLoadedListener_ = 0;
};

}  // namespace wb
