// Turns a box orientation into the float box record: extents measured over all the points,
// axes ordered by decreasing extent in a right-handed frame, and centre and extents rounded
// so that every input point is inside the stored float box.
#pragma once

#include <vector>

#include "geometry/native/ObbExports.h"
#include "geometry/native/Vec3.h"

namespace wb::obb {

ObbBox FinishBox(const std::vector<Vec3>& points, const Frame& frame);

}  // namespace wb::obb
