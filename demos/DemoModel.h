// Marks the model of a demo scene, the one a user's own model (--model FILE) replaces, and
// how a replacement is placed: its largest extent becomes `fitSize` world units, centred on
// this object across, and standing on `floor` (the scene's floor object; without one the
// replacement is centred on this object in height too).
#pragma once

#include <memory>

#include "engine/resources/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace wb {

class DemoModel : public Component {
public:
    float fitSize = 2;
    Ref<GameObject> floor;  // optional
    // The material the demo's own model is drawn with, kept when a user's model takes its
    // place (that model's own looks are copies of it).
    std::shared_ptr<Material> demoMaterial;

    static void Reflect(ComponentTypeBuilder<DemoModel>& type);
};

}  // namespace wb
