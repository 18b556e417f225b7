// Asks the renderer to draw its depth-and-normals pass with `customShader` (a shader name),
// before the first tick and on activation; on deactivation the custom shader is set again
// and the pass stays on it.
#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class SetCustomDepthNormalsShader : public Component {
public:
    std::string customShader;

    void Start() override { UseCustomShader(); }
    void OnEnable() override { UseCustomShader(); }
    void OnDisable() override;

    static void Reflect(ComponentTypeBuilder<SetCustomDepthNormalsShader>& type);

private:
    void UseCustomShader();
};

}  // namespace wb
