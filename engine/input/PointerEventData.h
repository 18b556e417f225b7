// What a component learns in OnPointerEnter/Exit/Down/Up: where the pointer is, which
// button, which object it is over or pressed, and where its ray met that object.
#pragma once

#include "engine/core/Math.h"

namespace wb {

class GameObject;

struct PointerEventData {
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 delta{0, 0};          // pointer motion this frame
    Vector2 pressPosition{0, 0};  // where the button went down (down and up events)
    int button = 0;               // 0 primary, 1 secondary, 2 middle
    // -1, -2, -3 for the mouse's primary, secondary and middle button; the finger id when
    // a touch drives the pointer.
    int pointerId = -1;
    GameObject* pointerEnter = nullptr;  // the object under the pointer now (or nullptr)
    GameObject* pointerPress = nullptr;  // the object the press went to (down and up)
    // The pointer ray's hit on the object under the pointer.
    bool hasHit = false;
    Vector3 worldPosition{0, 0, 0};
    Vector3 worldNormal{0, 0, 0};
    float hitDistance = 0;
};

}  // namespace wb
