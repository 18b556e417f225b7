/*
 * Projects a handle's bounds to a screen rectangle, clips it to the camera's pixels and casts rays
 * through a grid of candidates. A candidate counts when the handle itself is the first thing its
 * ray hits, so covered spots are rejected. Nothing is kept between calls.
 */
#include "gizmo/HandlePixel.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace wb {
namespace {

constexpr int kGrid = 24;  // samples across the handle's box on screen, each way
constexpr float kPickLength = 1000;

// The screen rectangle around the eight corners of `b` (those in front of the camera).
bool ScreenBox(const Bounds& b, const Camera& camera, Vector2& lo, Vector2& hi) {
    lo = Vector2(1e30f);
    hi = Vector2(-1e30f);
    bool any = false;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number pick max or min on x, y and z: corner 5 (binary
        // 101) is max x, min y, max z.
        Vector3 c(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                  corner & 4 ? b.max().z : b.min().z);
        Vector3 s = camera.WorldToScreenPoint(c);
        if (s.z <= 0) continue;
        lo = glm::min(lo, Vector2(s));
        hi = glm::max(hi, Vector2(s));
        any = true;
    }
    return any;
}

}  // namespace

std::optional<Vector2> PixelOnHandle(const Collider& handle, const Camera& camera, int layerMask) {
    if (!handle.isActiveAndEnabled()) return std::nullopt;
    Vector2 lo, hi;
    if (!ScreenBox(handle.bounds(), camera, lo, hi)) return std::nullopt;
    lo = glm::max(lo, Vector2(0));
    hi = glm::min(hi, Vector2(float(camera.pixelWidth() - 1), float(camera.pixelHeight() - 1)));
    const Vector2 middle = (lo + hi) * 0.5f;
    std::optional<Vector2> best;
    for (int row = 0; row <= kGrid; ++row)
        for (int column = 0; column <= kGrid; ++column) {
            Vector2 pixel = glm::mix(lo, hi, Vector2(column, row) / float(kGrid));
            // Distance is checked before the costlier ray, so a pixel no nearer the middle than
            // the best is skipped, and a tie keeps the earlier one.
            if (best && glm::length(pixel - middle) >= glm::length(*best - middle)) continue;
            RaycastHit hit;
            if (Physics::Raycast(camera.ScreenPointToRay(pixel), hit, kPickLength, layerMask) &&
                hit.collider == &handle)
                best = pixel;
        }
    return best;
}

}  // namespace wb
