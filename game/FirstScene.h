// The start screen's controller: 0.3 s after the screen starts it starts the attribution
// service, stores level 1 as the level to play and opens scene 1.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class FirstScene : public Component {
public:
    static constexpr float kStartDelay = 0.3f;

    void Start() override;

private:
    void StartGame();

    float delyTime = 0;
};

}  // namespace wb
