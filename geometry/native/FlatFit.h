// Box orientation for points that lie in a plane (or on a line): one axis along the plane's
// normal, where the box is flat, and the other two along the minimum-area rectangle of the
// points in the plane.
#pragma once

#include <vector>

#include "geometry/native/Vec3.h"

namespace wb::obb {

Frame FlatFrame(const std::vector<Vec3>& points, Vec3 normal);

}  // namespace wb::obb
