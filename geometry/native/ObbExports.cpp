// The exported C entry points: argument checks and record copies around the C++ box code.
#include "geometry/native/ObbExports.h"

#include "geometry/native/BoxQueries.h"
#include "geometry/native/BruteFit.h"
#include "geometry/native/OptimalFit.h"

namespace {

using wb::obb::BruteEnclosingBox;
using wb::obb::OptimalEnclosingBox;

// Each output is optional and skipped when null; a non-null axis must have room for three vectors,
// written in the order Axis1, Axis2, Axis3.
void WriteFit(const ObbBox& box, ObbVector3* center, ObbVector3* extent, ObbVector3* axis) {
    if (center != nullptr) *center = box.Center;
    if (extent != nullptr) *extent = box.Extent;
    if (axis != nullptr) axis[0] = box.Axis1, axis[1] = box.Axis2, axis[2] = box.Axis3;
}

// Writes a lookup's result, or zeros when the box is null or the index is out of range.
template <typename Record, typename Lookup>
void Answer(const ObbBox* box, Record* out, Lookup lookup) {
    // With nowhere to write, the lookup is not run at all.
    if (out == nullptr) return;
    // The lookup fills a local record and the copy out comes last, so out may even point into the
    // box being read.
    Record result{};
    // A failing lookup may have written part of the result before returning false, so it is
    // cleared again here.
    if (box == nullptr || !lookup(*box, result)) result = Record{};
    *out = result;
}

}  // namespace

extern "C" {

void obb_optimal_enclosing(const ObbVector3* points, int32_t numPoints, ObbVector3* center,
                           ObbVector3* extent, ObbVector3* axis) {
    WriteFit(OptimalEnclosingBox(points, numPoints), center, extent, axis);
}

void obb_brute_enclosing(const ObbVector3* points, int32_t numPoints, ObbVector3* center,
                         ObbVector3* extent, ObbVector3* axis) {
    WriteFit(BruteEnclosingBox(points, numPoints), center, extent, axis);
}

// Changes the caller's box in place; a null box makes the call a no-op.
void obb_enclose(ObbBox* box, ObbVector3 point) {
    if (box != nullptr) wb::obb::Enclose(*box, point);
}

// There is no index to reject, so the lambda returns true and only a null box gives the zero
// point.
void obb_point_inside(ObbBox* box, float x, float y, float z, ObbVector3* point) {
    Answer(box, point, [&](const ObbBox& b, ObbVector3& out) {
        out = wb::obb::PointInside(b, x, y, z);
        return true;
    });
}

// The bool becomes exactly 1 or 0 for C callers, and a null box counts as containing nothing.
uint8_t obb_contains(ObbBox* box, ObbVector3 point) {
    return box != nullptr && wb::obb::Contains(*box, point) ? 1 : 0;
}

// The bool from CornerPoint goes straight to Answer, which turns false into a zero point. A caller
// cannot tell that from a real corner at the origin, so it should check the index itself.
void obb_corner_point(ObbBox* box, int32_t index, ObbVector3* point) {
    Answer(box, point,
           [&](const ObbBox& b, ObbVector3& out) { return wb::obb::CornerPoint(b, index, out); });
}

void obb_face_point(ObbBox* box, int32_t index, float u, float v, ObbVector3* point) {
    Answer(box, point, [&](const ObbBox& b, ObbVector3& out) {
        return wb::obb::FacePoint(b, index, u, v, out);
    });
}

// This count and the two below are constants, so callers need no box to ask for them.
int32_t obb_num_faces(void) {
    return wb::obb::kBoxFaces;
}
int32_t obb_num_edges(void) {
    return wb::obb::kBoxEdges;
}
int32_t obb_num_vertices(void) {
    return wb::obb::kBoxCorners;
}

void obb_scale(ObbBox* box, ObbVector3 center, ObbVector3 factor) {
    if (box != nullptr) wb::obb::Scale(*box, center, factor);
}

void obb_translate(ObbBox* box, ObbVector3 offset) {
    if (box != nullptr) wb::obb::Translate(*box, offset);
}

// A null box gives 0, the same value as a true distance of zero, so callers that care must test
// the pointer first.
float obb_distance(ObbBox* box, ObbVector3 point) {
    return box != nullptr ? wb::obb::Distance(*box, point) : 0.0f;
}

void obb_point_on_edge(ObbBox* box, int32_t index, float u, ObbVector3* point) {
    Answer(box, point, [&](const ObbBox& b, ObbVector3& out) {
        return wb::obb::PointOnEdge(b, index, u, out);
    });
}

void obb_edge(ObbBox* box, int32_t index, ObbLine3* segment) {
    Answer(box, segment,
           [&](const ObbBox& b, ObbLine3& out) { return wb::obb::Edge(b, index, out); });
}

// For a null box the matrix comes back all zeros, not as the identity, and would collapse every
// point it is applied to.
void obb_world_to_local(ObbBox* box, ObbMatrix3X4* local) {
    Answer(box, local, [](const ObbBox& b, ObbMatrix3X4& out) {
        out = wb::obb::WorldToLocal(b);
        return true;
    });
}

void obb_local_to_world(ObbBox* box, ObbMatrix3X4* world) {
    Answer(box, world, [](const ObbBox& b, ObbMatrix3X4& out) {
        out = wb::obb::LocalToWorld(b);
        return true;
    });
}

void obb_face_plane(ObbBox* box, int32_t index, ObbPlane* plane) {
    Answer(box, plane,
           [&](const ObbBox& b, ObbPlane& out) { return wb::obb::FacePlane(b, index, out); });
}

}  // extern "C"
