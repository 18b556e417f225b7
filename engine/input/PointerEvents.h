// Pointer events on 3D objects. After Update each frame, the object under the pointer is
// found by a ray cast from the main camera through the pointer; its components get
//   OnPointerUp    for a button released this frame (sent to the object that got the down,
//                  wherever the pointer is now)
//   OnPointerExit / OnPointerEnter   when the object under the pointer changes
//   OnPointerDown  for a button pressed this frame over it
// in that order. Events go to the active, enabled components of the hit collider's object.
// A user-interface widget under the pointer blocks the ray (nothing is under the pointer
// then), and so does a touch screen with no finger down.
//
// Whoever owns the main camera sets the screen ray and whoever owns the colliders the pick
// along it (engine/setup joins them to the main camera and the physics ray cast); without
// both there are no 3D pointer events. The user interface sets the "pointer is over a
// widget" query (default: never).
#pragma once

#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"

namespace wb {

class GameObject;
class Component;

class PointerEvents {
public:
    // The nearest object along a ray: where it was hit and how far along the ray.
    struct Hit {
        GameObject* object = nullptr;
        Vector3 point{0, 0, 0}, normal{0, 0, 0};
        float distance = 0;
    };
    using ScreenRay = std::function<std::optional<Ray>(Vector2 screenPixel)>;
    using PickAlongRay =
        std::function<std::optional<Hit>(const Ray& ray, float maxDistance, int layerMask)>;
    using OverWidget = std::function<bool()>;

    void SetScreenRaySource(ScreenRay source) { screenRay_ = std::move(source); }
    void SetPickSource(PickAlongRay pick) { pick_ = std::move(pick); }
    void SetPointerOverWidgetQuery(OverWidget query) { overWidget_ = std::move(query); }

    // Every layer but layer 2, "Ignore Raycast" (the physics ray cast's default).
    static constexpr int kDefaultEventMask = ~(1 << 2);
    int eventMask = kDefaultEventMask;
    float maxDistance = std::numeric_limits<float>::infinity();

    // Sends this frame's events (the input system calls it after Update).
    void Update();
    GameObject* hovered() const { return hovered_.Get(); }

private:
    struct Pick {
        GameObject* object = nullptr;
        bool hasHit = false;
        Vector3 point{0, 0, 0}, normal{0, 0, 0};
        float distance = 0;
    };
    Pick PickObject() const;
    PointerEventData Data(const Pick& pick, int button) const;
    static void Send(GameObject* target, void (Component::*hook)(const PointerEventData&),
                     const PointerEventData& data);

    ScreenRay screenRay_;
    PickAlongRay pick_;
    OverWidget overWidget_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_[3];
    Vector2 pressPosition_[3] = {};
    int pressPointerId_[3] = {-1, -2, -3};
};

}  // namespace wb
