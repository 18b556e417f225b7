/*
 * Fills a drop-down with the names of the rendering paths and carries the chosen index to the main
 * camera. A choice goes through SetPath, which stores it, and ApplyPath, which also runs after
 * scene loads because a new scene may bring another main camera.
 */
#include "demos/RenderingModeSwitch.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace wb {

void RenderingModeSwitch::Start() {
    RenderingMode = gameObject()->GetComponent<Dropdown>();
    if (!RenderingMode) return;
    RenderingMode->options.clear();
    for (RenderingPath p : renderingOptions)
        RenderingMode->options.push_back(RenderingPathName(p));
    // The options first: a value set on an empty list would be lost to the clamp.
    RenderingMode->SetValueWithoutNotify(m);
    // The listener tests its reference before use, so a choice made after this component is gone
    // does nothing.
    Ref<RenderingModeSwitch> self = this;
    RenderingMode->AddListener([self](int) {
        if (self && self->RenderingMode) self->SetPath(self->RenderingMode->value());
    });
}

void RenderingModeSwitch::OnEnable() {
    sceneLoadedListener_ =
        SceneManager::AddSceneLoadedListener([this](const SceneInfo&) { ApplyPath(); });
}

void RenderingModeSwitch::OnDisable() {
    SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void RenderingModeSwitch::SetPath(int i) {
    m = i;
    ApplyPath();
}

void RenderingModeSwitch::ApplyPath() const {
    Camera* cam = Camera::main();
    // The index can come from scene data; with three options only 0 to 2 pass, and otherwise the
    // camera keeps its path.
    if (!cam || m < 0 || m >= static_cast<int>(renderingOptions.size())) return;
    cam->renderingPath = static_cast<int>(renderingOptions[m]);
}

void RenderingModeSwitch::Reflect(ComponentTypeBuilder<RenderingModeSwitch>& t) {
    t.Field("renderingOptions", &RenderingModeSwitch::renderingOptions)
        .Field("m", &RenderingModeSwitch::m);
}

}  // namespace wb
