// Oriented box (centre, half-lengths along three axes) whose operations are calls into the
// native oriented-box library; see NativeLibrary.h for where that library is found.
//
// Every operation but construction and ToString is one native call. The box's five vectors
// are copied into a 60-byte record for the call and copied back into this object afterwards,
// whether or not the call changed them; results come back in zero-filled records. Corner,
// edge and face numbering, the local frame, and what out-of-range indices give are those of
// geometry/native/ObbExports.h (out of range: an all-zero result).
#pragma once

#include <string>
#include <vector>

#include "geometry/Line3.h"
#include "geometry/Matrix3X4.h"
#include "geometry/Plane.h"
#include "geometry/Vector3.h"

namespace MathGeoLib {

class OrientedBoundingBox {
public:
    Vector3 Center;
    Vector3 Extent;  // half-lengths along Axis1, Axis2, Axis3
    Vector3 Axis1, Axis2, Axis3;

    OrientedBoundingBox() = default;  // all zeros
    OrientedBoundingBox(Vector3 center, Vector3 extent, Vector3 axis1, Vector3 axis2,
                        Vector3 axis3);

    // Exact minimum-volume box of the points. A null array throws std::invalid_argument
    // before any native call; no points give the all-zero box.
    static OrientedBoundingBox OptimalEnclosing(const Vector3* points, int numPoints);
    static OrientedBoundingBox OptimalEnclosing(const std::vector<Vector3>& points);
    // Brute-force fit (sampled orientations, refined); slower, for cross-checks.
    static OrientedBoundingBox BruteEnclosing(const Vector3* points, int numPoints);
    static OrientedBoundingBox BruteEnclosing(const std::vector<Vector3>& points);

    static int NumFaces();
    static int NumEdges();
    static int NumVertices();

    bool Contains(Vector3 point);
    Vector3 CornerPoint(int index);
    void Enclose(Vector3 point);  // grows the box just enough to hold the point
    Vector3 FacePoint(int index, float u, float v);
    Vector3 PointInside(float x, float y, float z);  // 0..1 per axis to a point of the box
    void Scale(Vector3 center, Vector3 factor);      // about center, factor per box axis
    void Translate(Vector3 offset);
    float Distance(Vector3 point);  // 0 inside
    Vector3 PointOnEdge(int index, float u);
    Line3 Edge(int index);
    Matrix3X4 WorldToLocal();
    Matrix3X4 LocalToWorld();
    Plane FacePlane(int index);

    // "Center: X: 0, Y: 0, Z: 0, Extent: X: 1, Y: 1, Z: 1" (the axes are not shown)
    std::string ToString() const;
};

}  // namespace MathGeoLib
