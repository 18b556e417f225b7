// A drop-down on the same object that chooses the main camera's rendering path among
// `renderingOptions`; the chosen path is applied again to every scene loaded while the
// component is active.
#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Dropdown;

class RenderingModeSwitch : public Component {
public:
    std::vector<RenderingPath> renderingOptions;
    int m = 0;  // index into renderingOptions of the current path

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // m = i; the main camera takes renderingOptions[m].
    void SetPath(int i);

    static void Reflect(ComponentTypeBuilder<RenderingModeSwitch>& type);

private:
    void ApplyPath() const;

    Ref<Dropdown> RenderingMode;
    int sceneLoadedListener_ = 0;
};

}  // namespace wb
