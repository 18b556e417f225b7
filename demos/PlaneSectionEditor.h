// Keeps the global keyword "CLIP_PLANE" on while active: enabled before the first tick and on
// activation, disabled on deactivation and when the application quits.
#pragma once

#include "engine/scene/Component.h"

namespace wb {

class PlaneSectionEditor : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
};

}  // namespace wb
