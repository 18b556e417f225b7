// Seeded point sets of the box-fit benchmark, each turned by a random rotation: uniform in a
// cube and in a ball, on a sphere and on a 3:1.5:0.5 ellipsoid, a near-flat slab, and the
// vertices of a lathe bottle (a bottle profile revolved in 32 segments).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/native/ObbExports.h"

namespace wb::bench {

struct PointSetRecipe {
    std::string name;
    std::string kind;  // cube, ball, sphere, ellipsoid, slab, bottle
    int count = 0;     // points (for the bottle: ignored)
};

std::vector<PointSetRecipe> BenchmarkSets();
std::vector<ObbVector3> MakeSet(const PointSetRecipe& recipe, uint32_t seed);

}  // namespace wb::bench
