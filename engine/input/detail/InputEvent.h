// One queued input event, from SDL or from the injector (internal).
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace wb::input_detail {

struct InputEvent {
    enum class Type {
        ButtonDown,
        ButtonUp,
        Move,
        Scroll,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        KeyDown,
        KeyUp,
    };
    Type type = Type::Move;
    int button = 0;
    Vector2 position{0, 0};  // pixels, origin bottom-left
    float scroll = 0;        // wheel notches
    int finger = 0;
    std::string key;  // lower case
};

}  // namespace wb::input_detail
