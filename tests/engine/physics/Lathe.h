// Test helper: a surface of revolution. Revolves a profile of (radius, height) points
// around the y axis into a triangle mesh, e.g. a bowl for colliders to rest in.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/TriangleMesh.h"

namespace wb::test {

TriangleMesh Lathe(const std::vector<Vector2>& profile, int segments);

// A bowl `radius` wide at the rim and `depth` deep, its lowest point at the origin.
TriangleMesh BowlMesh(float radius = 2.0f, float depth = 1.5f, int segments = 32);

}  // namespace wb::test
