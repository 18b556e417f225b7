// Where on the screen the demo tour's gestures can start, worked out from what the scene
// shows at that moment rather than from one model's shape: the screen is sampled on a grid
// and each pixel's ray tells whether the model, the floor or nothing lies there; pixels
// under a widget are never used. So the tour finds its way on any model that fits the frame,
// wherever earlier gestures have turned or moved the camera.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace wb {

class DemoModel;

namespace tour {

// The first active component of type T in the loaded scenes, or nullptr.
template <class T>
T* Find() {
    T* found = nullptr;
    World::Default().ForEachActiveComponent([&](Component& c) {
        if (!found) found = dynamic_cast<T*>(&c);
    });
    return found;
}

// The demo's model (the first active DemoModel), or nullptr.
DemoModel* Model();
// Whether a press at `pixel` lands on the model.
bool OnModel(const Vector2& pixel);
// A pixel well inside the model's outline (its neighbours on the grid on the model too, when
// there are such), the nearest to the middle of what shows of it, none where `avoid` says;
// empty when none shows.
std::optional<Vector2> ModelPoint(const std::function<bool(const Vector2&)>& avoid = {});
// A pixel where a press lands on the floor with nothing of the orbit camera's layers in
// front (what starts a pan), below the model where the floor shows there.
std::optional<Vector2> FloorPoint();
// A pixel off the model and off every widget (the sky where there is some), for gestures
// that must not touch the model.
Vector2 FreePoint();

}  // namespace tour
}  // namespace wb
