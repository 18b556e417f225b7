// The cross-section renderer's set-up on the section box's object: switches box clipping on
// while it is active and tells the section shaders where the box is, through global shader
// properties: "_SectionCentre" (the box's world position), "_SectionScale" (its local scale)
// and "_SectionDirX/Y/Z" (its right, up and forward axes), all with w = 0.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class SectionSetUp : public Component {
public:
    static constexpr const char* kBoxKeyword = "CLIP_BOX";

    // Writes the box's placement to the global shader properties now.
    void Publish();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace wb
