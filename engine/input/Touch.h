// One finger on a touch screen, as the frame sees it.
#pragma once

#include "engine/core/Math.h"

namespace wb {

enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // down, did not move this frame
    Ended,       // lifted this frame (listed this one frame more)
    Canceled,    // taken away by the system this frame (listed this one frame more)
};

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  // motion this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace wb
