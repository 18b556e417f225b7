// The input of the frame, read by components: pointer buttons (0 primary, 1 secondary,
// 2 middle) down this frame, held, up this frame; the pointer position in pixels with the
// origin at the bottom left; touches; the axes "Mouse X" and "Mouse Y" (pointer motion this
// frame, 0.1 per pixel) and "Mouse ScrollWheel" (0.1 per wheel notch; a two-finger pinch
// adds 0.1 per 200 pixels the fingers spread); named keys ("escape", "space", "a", ...;
// the phone's back button is "escape").
//
// Events (from the platform's devices or from tests and autoplay, both through
// InputInjector) queue up and take effect at the next frame's start (InputSystem::BeginFrame). A
// control changes at most once per frame: a press and a release that arrive together are seen as
// down on one frame and up on the next, and the events after the second change wait for the next
// frame, in order.
//
// Touches drive the pointer as on phones: the first finger down presses the primary button
// and moves the pointer until it lifts; while two or more fingers are down the secondary
// button is held.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace wb {

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();     // (x, y, 0)
    static Vector2 mouseScrollDelta();  // (0, wheel notches this frame)

    // "Mouse X", "Mouse Y", "Mouse ScrollWheel"; another name logs once and reads 0.
    static float GetAxis(const std::string& name);

    static int touchCount();
    // Touch `index` in the order the fingers went down; a default Touch when out of range.
    static Touch GetTouch(int index);

    // Key names in any case ("escape", "Escape"); "escape" is also the phone's back button.
    static bool GetKeyDown(const std::string& key);
    static bool GetKey(const std::string& key);
    static bool GetKeyUp(const std::string& key);

    // Nothing held, nothing queued.
    static void Reset();
};

}  // namespace wb
