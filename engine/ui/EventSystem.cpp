#include "engine/ui/EventSystem.h"

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace wb {
namespace {

struct State {
    Vector2 pointer{-1, -1};
    Ref<Component> pressed;
    int pressedItem = -1;  // drop-down item pressed, -1 for the drop-down itself
};
State& S() {
    static State s;
    return s;
}

// Every active graphic of the active canvases, in drawing order.
std::vector<Graphic*> GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->activeSelf()) return;
        for (Graphic* g : o->GetComponents<Graphic>())
            if (g->enabled()) out.push_back(g);
        for (Transform* c : o->transform().children())
            walk(c->gameObject());
    };
    for (Canvas* c : Canvas::ActiveCanvases())
        walk(c->gameObject());
    return out;
}

Component* ControlAbove(GameObject* o) {
    for (Transform* t = &o->transform(); t; t = t->parent()) {
        if (auto* b = t->gameObject()->GetComponent<Button>()) return b;
        if (auto* d = t->gameObject()->GetComponent<Dropdown>()) return d;
    }
    return nullptr;
}

// Rectangle of item `i` of an open drop-down: stacked below the drop-down, same size.
Rect DropdownItemRect(const Dropdown& d, int i) {
    auto* rt = d.gameObject()->GetComponent<RectTransform>();
    Rect r = rt ? rt->ScreenRect() : Rect{};
    return {r.x, r.y - r.height * float(i + 1), r.width, r.height};
}

Dropdown* OpenDropdown() {
    Dropdown* open = nullptr;
    World::Default().ForEachActiveComponent([&](Component& c) {
        if (auto* d = dynamic_cast<Dropdown*>(&c); d && d->isOpen) open = d;
    });
    return open;
}

int DropdownItemAt(const Dropdown& d, const Vector2& p) {
    for (int i = 0; i < static_cast<int>(d.options.size()); ++i)
        if (DropdownItemRect(d, i).Contains(p)) return i;
    return -1;
}

}  // namespace

Graphic* EventSystem::WidgetAt(const Vector2& pixel) {
    auto graphics = GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        auto* rt = g->gameObject()->GetComponent<RectTransform>();
        if (rt && rt->ContainsScreenPoint(pixel)) return g;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    if (Dropdown* d = OpenDropdown(); d && DropdownItemAt(*d, S().pointer) >= 0) return true;
    return WidgetAt(S().pointer) != nullptr;
}

void EventSystem::PointerMove(const Vector2& pixel) {
    S().pointer = pixel;
}

void EventSystem::PointerDown(const Vector2& pixel) {
    S().pointer = pixel;
    S().pressed = nullptr;
    S().pressedItem = -1;
    if (Dropdown* open = OpenDropdown()) {
        int item = DropdownItemAt(*open, pixel);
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
    S().pressed = nullptr;
    S().pressedItem = -1;
    Dropdown* open = OpenDropdown();
    if (auto* d = dynamic_cast<Dropdown*>(pressed); d && item >= 0) {
        if (d->isActiveAndEnabled() && DropdownItemAt(*d, pixel) == item) {
            d->isOpen = false;
            d->SetValue(item);
        }
        return;
    }
    if (open && pressed != open) open->isOpen = false;  // a click elsewhere closes the list
    if (!pressed || !pressed->isActiveAndEnabled()) return;
    Graphic* g = WidgetAt(pixel);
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
