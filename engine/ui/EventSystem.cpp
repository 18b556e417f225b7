/*
 * Turns pointer positions and presses into button clicks and drop-down choices. A press is
 * remembered in per-context state and acted on at release, once the same control or list item is
 * found under the pointer again. An open drop-down's items are tested before ordinary widgets,
 * since they are located by arithmetic and not by graphics.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace wb {
namespace {

struct State : ContextState {
    Vector2 pointer{-1, -1};
    Ref<Component> pressed;
    int pressedItem = -1;  // drop-down item pressed, -1 for the drop-down itself
};
State& S() {
    return EngineContext::Current().Get<State>();
}

// Every active graphic of the active canvases, in drawing order.
std::vector<Graphic*> GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* c : Canvas::ActiveCanvases()) {
        auto graphics = c->GraphicsInDrawOrder();
        out.insert(out.end(), graphics.begin(), graphics.end());
    }
    return out;
}

// The nearest object upwards wins; on one object a Button is preferred to a Dropdown. Disabled
// controls are returned too, so PointerUp checks for them.
Component* ControlAbove(GameObject* o) {
    for (Transform* t = &o->transform(); t; t = t->parent()) {
        if (auto* b = t->gameObject()->GetComponent<Button>()) return b;
        if (auto* d = t->gameObject()->GetComponent<Dropdown>()) return d;
    }
    return nullptr;
}

}  // namespace

Graphic* EventSystem::WidgetAt(const Vector2& pixel) {
    auto graphics = GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        // Such a graphic lets the pointer through to whatever was drawn beneath it.
        if (!g->raycastTarget) continue;
        auto* rt = g->gameObject()->GetComponent<RectTransform>();
        if (rt && rt->ContainsScreenPoint(pixel)) return g;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    if (Dropdown* d = Dropdown::FindOpen(); d && d->ItemAt(S().pointer) >= 0) return true;
    return WidgetAt(S().pointer) != nullptr;
}

void EventSystem::PointerMove(const Vector2& pixel) {
    S().pointer = pixel;
}

void EventSystem::PointerDown(const Vector2& pixel) {
    S().pointer = pixel;
    // Clearing first drops a press that never got its release.
    S().pressed = nullptr;
    S().pressedItem = -1;
    if (Dropdown* open = Dropdown::FindOpen()) {
        int item = open->ItemAt(pixel);
        if (item >= 0) {
            S().pressed = open;
            S().pressedItem = item;
            return;
        }
    }
    Graphic* g = WidgetAt(pixel);
    S().pressed = g ? ControlAbove(g->gameObject()) : nullptr;
}

void EventSystem::PointerUp(const Vector2& pixel) {
    S().pointer = pixel;
    Component* pressed = S().pressed.Get();
    int item = S().pressedItem;
    // Cleared before any handler runs, so a handler asking for pressedControl() already sees no
    // press.
    S().pressed = nullptr;
    S().pressedItem = -1;
    Dropdown* open = Dropdown::FindOpen();
    if (auto* d = dynamic_cast<Dropdown*>(pressed); d && item >= 0) {
        if (d->isActiveAndEnabled() && d->ItemAt(pixel) == item) {
            d->isOpen = false;
            d->SetValue(item);
        }
        return;
    }
    // The open drop-down itself is left out: closing it here would make the toggle below open it
    // again.
    if (open && pressed != open) open->isOpen = false;  // a click elsewhere closes the list
    if (!pressed || !pressed->isActiveAndEnabled()) return;
    Graphic* g = WidgetAt(pixel);
    // Comparing controls, not graphics, lets a press on a button's label end on its background.
    if (!g || ControlAbove(g->gameObject()) != pressed) return;  // released elsewhere
    if (auto* b = dynamic_cast<Button*>(pressed)) {
        b->Click();
    } else if (auto* d = dynamic_cast<Dropdown*>(pressed); d && d->interactable) {
        d->isOpen = !d->isOpen;
    }
}

Component* EventSystem::pressedControl() {
    return S().pressed.Get();
}

void EventSystem::Reset() {
    S() = State{};
}

}  // namespace wb
