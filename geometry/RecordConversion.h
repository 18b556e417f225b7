// Conversions between the bridge's value types and the native library's float records.
// Internal to the bridge.
#pragma once

#include "geometry/Line3.h"
#include "geometry/Matrix3X4.h"
#include "geometry/OrientedBoundingBox.h"
#include "geometry/Plane.h"
#include "geometry/native/ObbExports.h"

namespace MathGeoLib::detail {

// Filled by position, so the order here must match the field order of ObbVector3.
inline ObbVector3 ToRecord(Vector3 v) {
    return {v.X(), v.Y(), v.Z()};
}
inline Vector3 FromRecord(const ObbVector3& r) {
    return {r.X, r.Y, r.Z};
}
inline Line3 FromRecord(const ObbLine3& r) {
    return {FromRecord(r.Point1), FromRecord(r.Point2)};
}
inline Plane FromRecord(const ObbPlane& r) {
    return {FromRecord(r.Normal), r.Distance};
}
// Also by position: the constructor takes the elements row by row, and since they are all floats,
// two swapped arguments would still compile.
inline Matrix3X4 FromRecord(const ObbMatrix3X4& r) {
    return {r.M00, r.M01, r.M02, r.M03, r.M10, r.M11, r.M12, r.M13, r.M20, r.M21, r.M22, r.M23};
}

inline ObbBox ToRecord(const OrientedBoundingBox& b) {
    return {ToRecord(b.Center), ToRecord(b.Extent), ToRecord(b.Axis1), ToRecord(b.Axis2),
            ToRecord(b.Axis3)};
}
// Mirrors ToRecord for the box. A field handled in one must be handled in the other, or WithRecord
// would lose what the native call did to it.
inline void CopyBack(const ObbBox& r, OrientedBoundingBox& b) {
    b.Center = FromRecord(r.Center);
    b.Extent = FromRecord(r.Extent);
    b.Axis1 = FromRecord(r.Axis1);
    b.Axis2 = FromRecord(r.Axis2);
    b.Axis3 = FromRecord(r.Axis3);
}

}  // namespace MathGeoLib::detail
