// Hover highlight of a gizmo handle: tints the handle's own material copy in `hovercolor`
// while the pointer rests on it or while it is held, and restores its own colour after.
// Two primary presses on the handle less than 0.3 s apart send "ChangeMode" to the handle
// and each of its ancestors (the Gizmo switches its mode). Presses and hovering over a
// user-interface widget are ignored.
//
// The colour goes to the material's main colour and, where the material has it, to
// "_BaseColor", so materials of either shading model show it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Hover : public Component {
public:
    static constexpr float kDoublePressSeconds = 0.3f;

    Color hovercolor{1, 1, 0, 1};  // set by the scene

    void SetHovered();
    void SetOriginal();

    void Start() override;
    void Update() override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;

    bool IsSelected() const { return selected; }
    const Color& OriginalColor() const { return original; }

    // Fields for data files: "hovercolor".
    static void Reflect(ComponentTypeBuilder<Hover>& type);

private:
    bool PointerOverWidget() const;
    void Tint(const Color& c);

    Color original{1, 1, 1, 1};
    Ref<Renderer> rend;
    bool selected = false;
    float t = 0;      // time since start of the last press on the handle
    bool ES = false;  // whether presses over widgets are to be told apart
};

}  // namespace wb
