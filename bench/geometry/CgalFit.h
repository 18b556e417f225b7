// CGAL's oriented bounding box of a point set (its own hull and optimiser, default parameters
// but for the random seed), as the reference of the box-fit benchmark. Built only where CGAL is
// available.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/native/ObbExports.h"

namespace wb::bench {

bool CgalAvailable();
// Volume of CGAL's box around the points (0 when CGAL is not available).
double CgalBoxVolume(const std::vector<ObbVector3>& points, uint32_t seed);

}  // namespace wb::bench
