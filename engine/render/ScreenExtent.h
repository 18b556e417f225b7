// Where a renderer lands on the screen: the pixels (origin bottom-left) that what it draws
// covers as a camera sees it. A mesh is measured by its vertices, so a tilted bottle gives
// its true outline rather than the larger box around its world bounds; other renderers
// (particles) by the corners of their world bounds. Used by --dump and by tests that check
// what lies on screen.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace wb {

class Camera;
class Renderer;

struct ScreenExtent {
    Vector2 min, max;  // pixels
};

// nullopt when part of it lies behind the camera (or the camera's plane).
std::optional<ScreenExtent> ScreenExtentOf(const Renderer& renderer, const Camera& camera);

}  // namespace wb
