// The breaking of a water baby (level 1). The component sits on every water-baby sphere:
// when the sphere touches a body tagged "DestroySphere" it bursts, lets the next water baby
// go, lets the sand painting run 0.5 s later and, when its colour's gauge had run out, ends
// the pour. Once the filling has ended every water baby still shown hides itself.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class DestroySphere : public Component {
public:
    static constexpr const char* kBreakingTag = "DestroySphere";
    static constexpr float kBreakDelay = 0.5f;

    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    // Ends the pour after the last water baby of a colour.
    void LastOneFunc();
    void HideAndStop();

    float time = 0;
};

}  // namespace wb
