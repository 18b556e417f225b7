// Small, seeded point sets for the fit tests: random boxes, balls, spheres and ellipsoids,
// turned by a random rotation, plus a few shapes with many parallel edges.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/native/ObbExports.h"

namespace wb::obb::testing {

using Points = std::vector<ObbVector3>;

enum class Shape { Cube, Ball, Sphere, Ellipsoid, Slab, Cylinder, Lathe };

// n points of the shape (Lathe and Cylinder use n as the number of segments around), turned
// by a rotation drawn from the seed and moved by offset.
Points MakePoints(Shape shape, int n, uint32_t seed, double offset = 0.0);

const char* ShapeName(Shape shape);

// Volume of the axis-aligned box around the points.
double AxisAlignedVolume(const Points& points);

}  // namespace wb::obb::testing
