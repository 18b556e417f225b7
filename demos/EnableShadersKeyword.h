// Before the first tick, enables the material keyword `kwd` on every material of the
// renderer on its own object (that renderer's own copies, so other users of the materials
// are untouched).
#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class EnableShadersKeyword : public Component {
public:
    std::string kwd = "CLIP_PLANE";

    void Start() override;

    static void Reflect(ComponentTypeBuilder<EnableShadersKeyword>& type);
};

}  // namespace wb
