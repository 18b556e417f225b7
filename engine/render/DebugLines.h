// Debug lines and rays in world space that stay on screen for a while: a component calls
//   DebugLines::DrawLine(a, b, Color(0, 1, 0), 2.0f);   // a green line for 2 s of game time
//   DebugLines::DrawRay(p, normal, Color(1, 0, 0));     // a red ray for this frame only
// and the renderer draws every line still alive after the scene (those with depthTest
// hidden behind nearer surfaces, the others over everything). A line lasts `duration`
// seconds of game time from the call, and at least until the end of the frame it was
// drawn in (duration 0: that frame only).
//
// They are hidden by default (the program's --debug-lines shows them); lines are kept
// whether shown or not, so showing them reveals those still alive. Expired lines are
// dropped once per frame when lines are added or read, so a caller drawing the same line
// every frame keeps one copy of it alive, not a growing list.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace wb {

struct DebugLine {
    Vector3 start{0, 0, 0};
    Vector3 end{0, 0, 0};
    Color color{1, 1, 1, 1};
    double until = 0;  // game time after which the line is gone
    long frame = 0;    // frame it was drawn in (it lasts at least that frame)
    bool depthTest = true;
};

class DebugLines {
public:
    static void DrawLine(const Vector3& start, const Vector3& end,
                         const Color& color = Color(1, 1, 1), float duration = 0,
                         bool depthTest = true);
    // From `start` to `start + direction` (the ray is as long as `direction`).
    static void DrawRay(const Vector3& start, const Vector3& direction,
                        const Color& color = Color(1, 1, 1), float duration = 0,
                        bool depthTest = true);

    static bool visible();
    static void SetVisible(bool visible);

    // The lines alive now, in the order they were drawn.
    static const std::vector<DebugLine>& Alive();
    // Forgets every line and hides them again (between tests).
    static void Reset();
};

}  // namespace wb
