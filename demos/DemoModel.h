// Marks the model of a demo scene, the one a user's own model (--model FILE) replaces, and
// how large a replacement is made: its largest extent becomes `fitSize` world units, centred
// on this object.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class DemoModel : public Component {
public:
    float fitSize = 2;

    static void Reflect(ComponentTypeBuilder<DemoModel>& type);
};

}  // namespace wb
