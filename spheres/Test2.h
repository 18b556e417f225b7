// A side scene's bow knot to drag: a primary press whose ray hits a body tagged "Bowknot"
// takes hold of `bowknot`, which then follows the pointer across the screen (in x and y,
// at its own depth, keeping its z) until the button is released.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Test2 : public Component {
public:
    static constexpr const char* kTag = "Bowknot";

    Ref<GameObject> bowknot;

    void Update() override;
    bool held() const { return touchBowknot; }

    static void Reflect(ComponentTypeBuilder<Test2>& type);

private:
    bool touchBowknot = false;
};

}  // namespace wb
