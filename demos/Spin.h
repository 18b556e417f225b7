// Turns its object about its own axes at a steady rate (degrees per second of game time
// about x, y and z): the spheres demo's hole centres circle through the model this way.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Spin : public Component {
public:
    Vector3 degreesPerSecond{0, 30, 0};

    void Update() override;

    static void Reflect(ComponentTypeBuilder<Spin>& type);
};

}  // namespace wb
