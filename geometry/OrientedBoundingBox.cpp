/*
 * Implements the box operations as native calls. A method that works on a box first looks up its
 * entry point, then lets WithRecord copy the box into a record, make the call and copy the record
 * back. Because the lookup comes first, a NativeLibraryError leaves the box untouched. Vector,
 * line, plane and matrix results arrive in a separate out record that FromRecord converts. The
 * fits start from points instead of a box and share Fit, which checks its arguments before any
 * lookup.
 */
#include "geometry/OrientedBoundingBox.h"

#include <limits>
#include <stdexcept>
#include <type_traits>

#include "geometry/NativeLibrary.h"
#include "geometry/RecordConversion.h"

namespace MathGeoLib {
namespace {

using detail::CopyBack;
using detail::FromRecord;
using detail::ToRecord;

// decltype(&name) takes the pointer type from the function's declaration without needing the
// function at link time, and #name makes the lookup string from the same token, so type and name
// cannot drift apart.
#define OBB_ENTRY(name) NativeLibrary::Entry<decltype(&name)>(#name)

// Calls f with the box copied into a record (or null for no box) and copies the record back.
template <typename Call>
auto WithRecord(OrientedBoundingBox* box, Call call) {
    // This first return fixes the deduced return type, so the branches below must yield the same
    // type: nothing for a void call, the call's own result otherwise.
    if (box == nullptr) return call(static_cast<ObbBox*>(nullptr));
    ObbBox record = ToRecord(*box);
    if constexpr (std::is_void_v<decltype(call(&record))>) {
        call(&record);
        CopyBack(record, *box);
    } else {
        // The result is held in a local because the copy back has to happen between the call and
        // the return.
        auto result = call(&record);
        CopyBack(record, *box);
        return result;
    }
}

using FitEntry = decltype(&obb_optimal_enclosing);

// Takes a function that performs the lookup, not the address itself, so bad arguments throw before
// the library is loaded or searched.
OrientedBoundingBox Fit(FitEntry (*entry)(), const Vector3* points, int numPoints) {
    if (points == nullptr) throw std::invalid_argument("MathGeoLib: the points array is null");
    if (numPoints < 0) throw std::invalid_argument("MathGeoLib: negative number of points");
    const FitEntry fit = entry();
    std::vector<ObbVector3> records;
    records.reserve(static_cast<size_t>(numPoints));
    for (int i = 0; i < numPoints; ++i)
        records.push_back(ToRecord(points[i]));
    // data() of an empty vector may be null, so with no points the native call gets this address
    // and a count of 0.
    ObbVector3 dummy{};
    ObbVector3 center{}, extent{}, axes[3]{};
    fit(records.empty() ? &dummy : records.data(), numPoints, &center, &extent, axes);
    return {FromRecord(center), FromRecord(extent), FromRecord(axes[0]), FromRecord(axes[1]),
            FromRecord(axes[2])};
}

// Guards the narrowing to int: with a 32-bit int, more than 2147483647 points throw instead of
// turning into a wrong or negative count.
int Count(const std::vector<Vector3>& points) {
    if (points.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("MathGeoLib: too many points for one fit");
    }
    return static_cast<int>(points.size());
}

// A non-null array even for an empty vector: no points is not a null array.
const Vector3* Data(const std::vector<Vector3>& points) {
    static const Vector3 none;
    return points.empty() ? &none : points.data();
}

FitEntry OptimalEntry() {
    return OBB_ENTRY(obb_optimal_enclosing);
}
FitEntry BruteEntry() {
    return OBB_ENTRY(obb_brute_enclosing);
}

}  // namespace

OrientedBoundingBox::OrientedBoundingBox(Vector3 center, Vector3 extent, Vector3 axis1,
                                         Vector3 axis2, Vector3 axis3)
    : Center(center), Extent(extent), Axis1(axis1), Axis2(axis2), Axis3(axis3) {}

OrientedBoundingBox OrientedBoundingBox::OptimalEnclosing(const Vector3* points, int numPoints) {
    return Fit(&OptimalEntry, points, numPoints);
}
// An empty vector passes Fit's null check because Data supplies an address, whereas a null pointer
// given to the overload above throws even with a count of 0.
OrientedBoundingBox OrientedBoundingBox::OptimalEnclosing(const std::vector<Vector3>& points) {
    return Fit(&OptimalEntry, Data(points), Count(points));
}
OrientedBoundingBox OrientedBoundingBox::BruteEnclosing(const Vector3* points, int numPoints) {
    return Fit(&BruteEntry, points, numPoints);
}
OrientedBoundingBox OrientedBoundingBox::BruteEnclosing(const std::vector<Vector3>& points) {
    return Fit(&BruteEntry, Data(points), Count(points));
}

// The three counts involve no box, so they skip WithRecord, but they can still load the library
// and throw NativeLibraryError.
int OrientedBoundingBox::NumFaces() {
    return OBB_ENTRY(obb_num_faces)();
}
int OrientedBoundingBox::NumEdges() {
    return OBB_ENTRY(obb_num_edges)();
}
int OrientedBoundingBox::NumVertices() {
    return OBB_ENTRY(obb_num_vertices)();
}

// Not const although it is a query: the copy back rewrites all five vectors. Threads sharing one
// box therefore need their own lock, even for queries like this.
bool OrientedBoundingBox::Contains(Vector3 point) {
    const auto contains = OBB_ENTRY(obb_contains);
    return WithRecord(this, [&](ObbBox* r) { return contains(r, ToRecord(point)); }) != 0;
}

Vector3 OrientedBoundingBox::CornerPoint(int index) {
    const auto corner = OBB_ENTRY(obb_corner_point);
    // Starts at zero, so a call that writes nothing yields (0, 0, 0). The index is passed on
    // unchecked.
    ObbVector3 out{};
    WithRecord(this, [&](ObbBox* r) { corner(r, index, &out); });
    return FromRecord(out);
}

void OrientedBoundingBox::Enclose(Vector3 point) {
    const auto enclose = OBB_ENTRY(obb_enclose);
    // The native call changes the record, and the copy back in WithRecord is what brings the new
    // size into this object.
    WithRecord(this, [&](ObbBox* r) { enclose(r, ToRecord(point)); });
}

Vector3 OrientedBoundingBox::FacePoint(int index, float u, float v) {
    const auto facePoint = OBB_ENTRY(obb_face_point);
    ObbVector3 out{};
    WithRecord(this, [&](ObbBox* r) { facePoint(r, index, u, v, &out); });
    return FromRecord(out);
}

Vector3 OrientedBoundingBox::PointInside(float x, float y, float z) {
    const auto pointInside = OBB_ENTRY(obb_point_inside);
    ObbVector3 out{};
    WithRecord(this, [&](ObbBox* r) { pointInside(r, x, y, z, &out); });
    return FromRecord(out);
}

void OrientedBoundingBox::Scale(Vector3 center, Vector3 factor) {
    const auto scale = OBB_ENTRY(obb_scale);
    // The factors go through as given; zero or negative ones are not checked here.
    WithRecord(this, [&](ObbBox* r) { scale(r, ToRecord(center), ToRecord(factor)); });
}

void OrientedBoundingBox::Translate(Vector3 offset) {
    const auto translate = OBB_ENTRY(obb_translate);
    WithRecord(this, [&](ObbBox* r) { translate(r, ToRecord(offset)); });
}

float OrientedBoundingBox::Distance(Vector3 point) {
    const auto distance = OBB_ENTRY(obb_distance);
    return WithRecord(this, [&](ObbBox* r) { return distance(r, ToRecord(point)); });
}

Vector3 OrientedBoundingBox::PointOnEdge(int index, float u) {
    const auto pointOnEdge = OBB_ENTRY(obb_point_on_edge);
    ObbVector3 out{};
    WithRecord(this, [&](ObbBox* r) { pointOnEdge(r, index, u, &out); });
    return FromRecord(out);
}

Line3 OrientedBoundingBox::Edge(int index) {
    const auto edge = OBB_ENTRY(obb_edge);
    // The record's type picks the FromRecord overload, here the one that makes a Line3 from two
    // points.
    ObbLine3 out{};
    WithRecord(this, [&](ObbBox* r) { edge(r, index, &out); });
    return FromRecord(out);
}

// Nothing is cached: each call passes the current public fields, so direct changes to Center,
// Extent or the axes show in the next result.
Matrix3X4 OrientedBoundingBox::WorldToLocal() {
    const auto worldToLocal = OBB_ENTRY(obb_world_to_local);
    ObbMatrix3X4 out{};
    WithRecord(this, [&](ObbBox* r) { worldToLocal(r, &out); });
    return FromRecord(out);
}

Matrix3X4 OrientedBoundingBox::LocalToWorld() {
    const auto localToWorld = OBB_ENTRY(obb_local_to_world);
    ObbMatrix3X4 out{};
    WithRecord(this, [&](ObbBox* r) { localToWorld(r, &out); });
    return FromRecord(out);
}

Plane OrientedBoundingBox::FacePlane(int index) {
    const auto facePlane = OBB_ENTRY(obb_face_plane);
    ObbPlane out{};
    WithRecord(this, [&](ObbBox* r) { facePlane(r, index, &out); });
    return FromRecord(out);
}

// Needs no native call, so it works even when the library cannot be loaded.
std::string OrientedBoundingBox::ToString() const {
    return "Center: " + Center.ToString() + ", Extent: " + Extent.ToString();
}

}  // namespace MathGeoLib
