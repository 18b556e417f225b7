// Seeded point sets of the box-fit benchmark, each turned by a random rotation: uniform in a
// cube and in a ball, on a sphere, on a 3:1.5:0.5 ellipsoid and on a thin 2:1:0.1 one, a
// near-flat slab, and the vertices of a lathe bottle (a bottle profile revolved in 32
// segments). The growth series adds spheres and thin ellipsoids of 1k to 200k points (all on
// the hull) and real scanned meshes (the CGAL demo data, read as their files give them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/native/ObbExports.h"

namespace wb::bench {

enum class SetGroup { kMixed, kGrowth };

struct PointSetRecipe {
    std::string name;
    std::string kind;  // cube, ball, sphere, ellipsoid, thin, slab, bottle, mesh
    int count = 0;     // points (for the bottle and meshes: ignored)
    SetGroup group = SetGroup::kMixed;
    uint32_t seed = 0;
};

// Folder of the demo meshes (empty when they were not found at build time).
std::string MeshFolder();

std::vector<PointSetRecipe> BenchmarkSets();
// The recipe's points; false with a reason when a mesh file cannot be read.
bool MakeSet(const PointSetRecipe& recipe, std::vector<ObbVector3>& points, std::string& error);

}  // namespace wb::bench
