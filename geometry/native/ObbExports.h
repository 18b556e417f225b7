/*
 * Flat C interface of the oriented-box library (built as MathGeoLib.Exports.so).
 *
 * Every record is a plain sequence of 32-bit floats without gaps; the sizes are checked below.
 * A Vector3 passed by value is the ObbVector3 struct by value (three floats). Out parameters
 * point at caller storage; a null out pointer is skipped, a null box reads as absent.
 *
 * Box numbering (all functions agree on it):
 *   Corner k (0..7): bit 2 of k picks +Extent.X along Axis1 (else -), bit 1 picks +Extent.Y
 *     along Axis2, bit 0 picks +Extent.Z along Axis3. Corner 0 is (-,-,-), corner 7 is (+,+,+);
 *     corner k equals obb_point_inside(box, bit2, bit1, bit0).
 *   Edge k (0..11): the twelve corner pairs that differ in one bit, in lexicographic order:
 *     0:(0,1) 1:(0,2) 2:(0,4) 3:(1,3) 4:(1,5) 5:(2,3) 6:(2,6) 7:(3,7) 8:(4,5) 9:(4,6)
 *     10:(5,7) 11:(6,7). Point1 is the first corner, Point2 the second; obb_point_on_edge
 *     runs from Point1 (u = 0) to Point2 (u = 1).
 *   Face k (0..5): 0 -Axis1, 1 +Axis1, 2 -Axis2, 3 +Axis2, 4 -Axis3, 5 +Axis3. The face's
 *     plane has the outward normal and contains its four corners (those whose bit for that
 *     axis is 0 for the minus face, 1 for the plus face). obb_face_point(k, u, v) runs u along
 *     the next axis and v along the one after it (axis order 1, 2, 3, 1, ...), each 0..1.
 *   Plane: a point x lies on it when dot(Normal, x) == Distance.
 *   Local frame (obb_world_to_local / obb_local_to_world): origin at Center, unit axes along
 *     Axis1..Axis3, so the box spans -Extent..+Extent; the axes are taken as orthonormal.
 *
 * Out-of-range indices (corner, edge, face) and a null box leave the out record all zeros and
 * nothing is read or written out of bounds. u and v are clamped to 0..1.
 * Fits: a null array or numPoints <= 0 gives the all-zero box; points that are not finite
 * are ignored.
 */
#ifndef WB_GEOMETRY_NATIVE_OBB_EXPORTS_H
#define WB_GEOMETRY_NATIVE_OBB_EXPORTS_H

#include <stdint.h>

#if defined(_WIN32)
#define OBB_EXPORT __declspec(dllexport)
#else
#define OBB_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ObbVector3 {
    float X, Y, Z;
} ObbVector3;

typedef struct ObbLine3 {
    ObbVector3 Point1, Point2;
} ObbLine3;

/* Three rows of four, row by row. */
typedef struct ObbMatrix3X4 {
    float M00, M01, M02, M03;
    float M10, M11, M12, M13;
    float M20, M21, M22, M23;
} ObbMatrix3X4;

typedef struct ObbPlane {
    ObbVector3 Normal;
    float Distance;
} ObbPlane;

typedef struct ObbBox {
    ObbVector3 Center, Extent, Axis1, Axis2, Axis3;
} ObbBox;

/* Exact minimum-volume box of the points; axis points at three ObbVector3. */
OBB_EXPORT void obb_optimal_enclosing(const ObbVector3* points, int32_t numPoints,
                                      ObbVector3* center, ObbVector3* extent, ObbVector3* axis);
/* Sampled-and-refined box of the points (a slower cross-check of the exact fit). */
OBB_EXPORT void obb_brute_enclosing(const ObbVector3* points, int32_t numPoints, ObbVector3* center,
                                    ObbVector3* extent, ObbVector3* axis);
OBB_EXPORT void obb_enclose(ObbBox* box, ObbVector3 point);
OBB_EXPORT void obb_point_inside(ObbBox* box, float x, float y, float z, ObbVector3* point);
OBB_EXPORT uint8_t obb_contains(ObbBox* box, ObbVector3 point);
OBB_EXPORT void obb_corner_point(ObbBox* box, int32_t index, ObbVector3* point);
OBB_EXPORT void obb_face_point(ObbBox* box, int32_t index, float u, float v, ObbVector3* point);
OBB_EXPORT int32_t obb_num_faces(void);
OBB_EXPORT int32_t obb_num_edges(void);
OBB_EXPORT int32_t obb_num_vertices(void);
/* Scales about center along the box's own axes: factor.X along Axis1, .Y Axis2, .Z Axis3. */
OBB_EXPORT void obb_scale(ObbBox* box, ObbVector3 center, ObbVector3 factor);
OBB_EXPORT void obb_translate(ObbBox* box, ObbVector3 offset);
OBB_EXPORT float obb_distance(ObbBox* box, ObbVector3 point);
OBB_EXPORT void obb_point_on_edge(ObbBox* box, int32_t index, float u, ObbVector3* point);
OBB_EXPORT void obb_edge(ObbBox* box, int32_t index, ObbLine3* segment);
OBB_EXPORT void obb_world_to_local(ObbBox* box, ObbMatrix3X4* local);
OBB_EXPORT void obb_local_to_world(ObbBox* box, ObbMatrix3X4* world);
OBB_EXPORT void obb_face_plane(ObbBox* box, int32_t index, ObbPlane* plane);

#ifdef __cplusplus
}
static_assert(sizeof(ObbVector3) == 12, "Vector3 record is 12 bytes");
static_assert(sizeof(ObbLine3) == 24, "Line3 record is 24 bytes");
static_assert(sizeof(ObbMatrix3X4) == 48, "Matrix3X4 record is 48 bytes");
static_assert(sizeof(ObbPlane) == 16, "Plane record is 16 bytes");
static_assert(sizeof(ObbBox) == 60, "box record is 60 bytes");
#else
_Static_assert(sizeof(ObbVector3) == 12, "Vector3 record is 12 bytes");
_Static_assert(sizeof(ObbLine3) == 24, "Line3 record is 24 bytes");
_Static_assert(sizeof(ObbMatrix3X4) == 48, "Matrix3X4 record is 48 bytes");
_Static_assert(sizeof(ObbPlane) == 16, "Plane record is 16 bytes");
_Static_assert(sizeof(ObbBox) == 60, "box record is 60 bytes");
#endif

#endif
