// Marks the model of a demo scene, the one a user's own model (--model FILE) replaces, and
// how a replacement is placed: its largest extent becomes `fitSize` world units, centred on
// this object across, and standing on `floor` (the scene's floor object; without one the
// replacement is centred on this object in height too).
#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace wb {

class DemoModel : public Component {
public:
    float fitSize = 2;
    Ref<GameObject> floor;  // optional

    static void Reflect(ComponentTypeBuilder<DemoModel>& type);
};

}  // namespace wb
