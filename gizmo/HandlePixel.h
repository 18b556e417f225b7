// Where to point at a gizmo handle on screen: for a tour that drives the gizmo through
// injected input, and for tests that press where a player would.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace wb {

class Camera;
class Collider;

// A pixel of `camera`'s screen at which a pointer ray cast against `layerMask` meets
// `handle` before anything else: of the pixels that do, on a grid over the handle's box
// on screen, the one nearest the box's middle (an arrow's shaft, a square's or sphere's
// middle, the near side of a ring). nullopt when the handle is hidden or out of sight.
std::optional<Vector2> PixelOnHandle(const Collider& handle, const Camera& camera, int layerMask);

}  // namespace wb
