// The one way input enters the engine: the platform back ends queue what the devices send
// here, and so do tests and the autoplay driver. Each call queues the event a person's
// device would send; it follows the frame rules of Input.h and takes effect at the next
// frame's start. Positions are pixels, origin bottom-left.
// A press or touch puts the pointer at its position without counting as motion; Move is
// motion and feeds "Mouse X"/"Mouse Y".
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace wb {

class InputInjector {
public:
    static void Press(int button, const Vector2& position);
    static void Release(int button, const Vector2& position);
    // Press and release: down on one frame, up on the next.
    static void Click(int button, const Vector2& position);
    static void Move(const Vector2& position);
    static void Scroll(float notches);  // positive: wheel turned away from the user
    // A finger going down (Began), moving (Moved), lifting (Ended) or taken away (Canceled).
    static void Touch(int fingerId, TouchPhase phase, const Vector2& position);
    static void Key(const std::string& name, bool down);
};

}  // namespace wb
