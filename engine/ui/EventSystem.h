// Pointer routing for the user interface: which widget is under the pointer, whether the
// pointer is over any widget, and presses that become clicks.
//
// Widgets are hit in reverse drawing order (canvases by sorting order, then each canvas's
// objects depth first, later ones on top): the first active Graphic with `raycastTarget`
// whose rectangle holds the point. A press starts on the nearest Button or Dropdown at or
// above the hit widget; releasing the pointer over that same control clicks it. Hidden
// widgets and non-interactable controls take no input. Touches and the mouse go through
// the same calls (pointer id 0 is the mouse or the first touch).
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wb {

class Component;
class GameObject;
class Graphic;

class EventSystem {
public:
    // The topmost widget under `pixel` (screen pixels, origin bottom-left), or nullptr.
    static Graphic* WidgetAt(const Vector2& pixel);
    // True when the last pointer position given is over a widget.
    static bool IsPointerOverGameObject();

    static void PointerMove(const Vector2& pixel);
    static void PointerDown(const Vector2& pixel);
    static void PointerUp(const Vector2& pixel);

    // The control pressed and not yet released, or nullptr.
    static Component* pressedControl();
    static void Reset();
};

}  // namespace wb
