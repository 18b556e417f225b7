// A tooltip that names the shader of the 3D object under the pointer. Before the first tick
// the manager hides its panel (an image with a text child) and gives every direct child of
// its object a TooltipObject; entering one of them shows the panel with the name of the
// shader of that object's first material, leaving it hides the panel. While an object is
// described, the panel stays 20 pixels above the object's point on the screen.
#pragma once

#include "engine/core/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

// The tooltip of the current engine context.
struct ToolTipState : ContextState {
    Ref<GameObject> ttPanel;
    Ref<GameObject> currentObj;
};

class ToolTipManager : public Component {
public:
    static constexpr float kPixelsAbove = 20;

    Ref<GameObject> tooltipPanel;
    // The panel, for SetCurrent, and the object described, or none (Stored() is the Ref).
    static inline ContextValue<ToolTipState, Ref<GameObject>, &ToolTipState::ttPanel> ttPanel;
    static inline ContextValue<ToolTipState, Ref<GameObject>, &ToolTipState::currentObj> currentObj;

    void Start() override;
    void Update() override;
    // Describes `g` (shows the panel with its shader's name), or hides the panel for none.
    static void SetCurrent(GameObject* g);

    static void Reflect(ComponentTypeBuilder<ToolTipManager>& type);
};

// Tells the tooltip when the pointer enters or leaves its object (whose collider takes the
// pointer's ray); writes the object's name to the debug log on entering.
class TooltipObject : public Component {
public:
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
};

}  // namespace wb
