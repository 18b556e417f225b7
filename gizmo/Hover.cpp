/*
 * Turns pointer events into a handle's tint and a mode switch. Start caches the renderer and the
 * colour to restore; entering tints, leaving restores unless the handle is held, and a press marks
 * it held until Update sees the button released.
 */
#include "gizmo/Hover.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace wb {
namespace {
const char* const kBaseColor = "_BaseColor";
}  // namespace

void Hover::Reflect(ComponentTypeBuilder<Hover>& type) {
    type.Field("hovercolor", &Hover::hovercolor)
        .Method("SetHovered", &Hover::SetHovered)
        .Method("SetOriginal", &Hover::SetOriginal);
}

void Hover::Start() {
    ES = true;  // the user interface's event system is part of the engine
    rend = gameObject()->GetComponent<Renderer>();
    std::shared_ptr<Material> m = rend ? rend->material() : nullptr;
    if (!m) return;
    // Has to be read before the first tint, or SetOriginal would restore the hover colour.
    original = m->HasProperty(kBaseColor) ? m->GetColor(kBaseColor) : m->color();
}

void Hover::Tint(const Color& c) {
    std::shared_ptr<Material> m = rend ? rend->material() : nullptr;
    if (!m) return;
    m->SetColor(c);
    if (m->HasProperty(kBaseColor)) m->SetColor(kBaseColor, c);
}

void Hover::SetHovered() {
    Tint(hovercolor);
}

void Hover::SetOriginal() {
    Tint(original);
}

bool Hover::PointerOverWidget() const {
    return ES && EventSystem::IsPointerOverGameObject();
}

void Hover::Update() {
    // The release is polled rather than taken from an event, so it also ends a hold when the
    // pointer has left the handle.
    if (selected && Input::GetMouseButtonUp(0)) {
        SetOriginal();
        selected = false;
    }
}

void Hover::OnPointerEnter(const PointerEventData&) {
    if (!PointerOverWidget()) SetHovered();
}

void Hover::OnPointerExit(const PointerEventData&) {
    if (PointerOverWidget() || selected) return;
    SetOriginal();
}

void Hover::OnPointerDown(const PointerEventData& data) {
    if (data.button != 0 || PointerOverWidget()) return;  // presses of the primary button
    selected = true;
    const float now = static_cast<float>(Time::time);
    // Presses at 2.0 s and 2.2 s are 0.2 s apart and switch the mode; at 2.0 s and 2.5 s they do
    // not.
    if (now - t < kDoublePressSeconds) {
        gameObject()->SendMessageUpwards("ChangeMode");
        SetOriginal();
    }
    t = now;
}

}  // namespace wb
