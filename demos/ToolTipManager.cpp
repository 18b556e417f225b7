/*
 * Pointer events on the child objects set one shared described object, and the manager's Update
 * keeps the panel placed over it. Start has to publish the panel in the context state first,
 * because the static SetCurrent has no instance to read it from.
 */
#include "demos/ToolTipManager.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace wb {
namespace {

// The shader of the object's first material. A model whose root draws nothing (its parts
// are its children) is described by its first part that draws.
std::string ShaderNameOf(const GameObject& g) {
    auto* renderer = g.GetComponent<Renderer>();
    if (!renderer || !renderer->sharedMaterial()) renderer = g.GetComponentInChildren<Renderer>();
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    // An object without a renderer or material yields an empty name, so the panel still opens but
    // with blank text.
    return material ? material->shader() : std::string();
}

}  // namespace

void ToolTipManager::Start() {
    ttPanel = tooltipPanel;
    if (GameObject* panel = ttPanel.Stored()) panel->SetActive(false);
    // A child that already carries a TooltipObject keeps just that one, so entering it is not
    // handled twice.
    for (Transform* child : transform().children())
        if (!child->gameObject()->GetComponent<TooltipObject>())
            child->gameObject()->AddComponent<TooltipObject>();
}

void ToolTipManager::Update() {
    Camera* cam = Camera::main();
    GameObject* described = currentObj.Stored();
    GameObject* panel = ttPanel.Stored();
    if (!described || !panel || !cam) return;
    auto* rect = panel->GetComponent<RectTransform>();
    if (!rect) return;
    // Projected anew each frame, so the panel follows when the object or the camera moves; screen
    // point (400, 300) puts it at (400, 320).
    Vector3 screen = cam->WorldToScreenPoint(described->transform().position());
    rect->SetScreenPosition(Vector2(screen.x, screen.y + kPixelsAbove));
}

void ToolTipManager::SetCurrent(GameObject* g) {
    // Recorded before the panel check, so a null `g` stops Update's positioning even when there is
    // no panel to hide.
    currentObj = g;
    GameObject* panel = ttPanel.Stored();
    if (!panel) return;
    if (!g) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    if (auto* text = panel->GetComponentInChildren<Text>(true)) text->text = ShaderNameOf(*g);
}

void ToolTipManager::Reflect(ComponentTypeBuilder<ToolTipManager>& t) {
    t.Field("tooltipPanel", &ToolTipManager::tooltipPanel);
}

void TooltipObject::OnPointerEnter(const PointerEventData&) {
    ToolTipManager::SetCurrent(gameObject());
    Debug::Log(gameObject()->name);
}

void TooltipObject::OnPointerExit(const PointerEventData&) {
    ToolTipManager::SetCurrent(nullptr);
}

}  // namespace wb
