// Procedural meshes: the engine's primitives (sphere of radius 0.5, unit cube, cylinder and
// capsule of height 2, quad, plane, cone, torus) and a lathe that turns a 2D profile into a
// solid of revolution, for bottles, bowls and funnels.
//
// Every mesh comes with normals, uvs and tangents, winds clockwise seen from outside (see
// Mesh.h) and is centred on the origin unless its profile says otherwise.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace wb {

class MeshGenerators {
public:
    static constexpr int kDefaultSegments = 32;

    // Profile points (radius, height) turned about the y axis. Walking along the profile,
    // the outside lies on the larger-radius side of an upward stretch; a profile that comes
    // back down inside (a bottle's inner wall) therefore faces the axis there. u runs once
    // around (0 at +x, towards +z), v runs along the profile by arc length, 0 at the first
    // point and 1 at the last. A point given twice in a row makes a sharp edge. Negative
    // radii are taken as zero. Fewer than two points or segments < 3 give an empty mesh.
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile,
                                       int segments = kDefaultSegments);

    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = kDefaultSegments,
                                        int rings = 16);
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vec3::one);
    // Closed cylinder along y, from -height/2 to height/2.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                          int segments = kDefaultSegments);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                         int segments = kDefaultSegments);
    // Closed cone along y: base at -height/2, apex at height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f,
                                      int segments = kDefaultSegments);
    // Ring about the y axis: `majorRadius` to the tube's centre, `minorRadius` of the tube.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.4f, float minorRadius = 0.1f,
                                       int segments = kDefaultSegments, int sides = 16);
    // Unit square in the xy plane facing -z (towards a camera that looks along +z); its four
    // vertices, seen from -z: lower left, upper right, lower right, upper left.
    static std::shared_ptr<Mesh> Quad(const Vector2& size = Vector2(1, 1));
    // Square in the xz plane facing +y, 10 x 10 units by default.
    static std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(10, 10));
};

}  // namespace wb
