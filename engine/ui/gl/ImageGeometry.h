// The triangles an Image widget draws (no GL): a plain or sprite rectangle, a nine-slice,
// or the filled part of a gauge (horizontal, vertical, radial), with texture coordinates
// into the sprite's texture. See Image in engine/ui/Graphic.h for what each type shows.
#pragma once

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/gl/UiVertex.h"

namespace wb {

// Appends the triangles of `image` drawn over `pixels` (its screen rectangle) on a canvas of
// `canvasScale` pixels per canvas unit.
void AppendImageTriangles(const Image& image, const Rect& pixels, float canvasScale,
                          std::vector<UiVertex>& out);

}  // namespace wb
