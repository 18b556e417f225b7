// One corner of a user-interface triangle: a screen position in pixels (origin bottom-left),
// texture coordinates (t = 0 at the texture's bottom row) and a colour.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace wb {

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

// Two triangles covering `screen`, showing `uv` of the texture, in `color`.
inline void AppendQuad(std::vector<UiVertex>& out, const Rect& screen, const Rect& uv,
                       const Color& color) {
    auto corner = [&](float sx, float sy) {
        out.push_back({screen.x + screen.width * sx, screen.y + screen.height * sy,
                       uv.x + uv.width * sx, uv.y + uv.height * sy, color.r, color.g, color.b,
                       color.a});
    };
    corner(0, 0), corner(1, 0), corner(1, 1);
    corner(0, 0), corner(1, 1), corner(0, 1);
}

}  // namespace wb
