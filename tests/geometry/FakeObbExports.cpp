// A stand-in for the native box library with a few entry points of known, odd behaviour, so
// the bridge's side of the contract can be checked: what it passes in, what it copies back,
// and how it treats the result bytes. obb_face_plane is left out on purpose.
#include <cstring>

#include "geometry/native/ObbExports.h"

namespace {

bool AllZero(const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

}  // namespace

extern "C" {

// Returns the byte stored in Center.X, whatever it is.
OBB_EXPORT uint8_t obb_contains(ObbBox* box, ObbVector3) {
    return box != nullptr ? static_cast<uint8_t>(box->Center.X) : 0;
}

// Moves the box although it is a query, and reports a fixed distance.
OBB_EXPORT float obb_distance(ObbBox* box, ObbVector3) {
    if (box != nullptr) box->Center = {7.0f, 8.0f, 9.0f};
    return 42.0f;
}

// Reports the index and whether the out record arrived zero-filled.
OBB_EXPORT void obb_corner_point(ObbBox*, int32_t index, ObbVector3* point) {
    const float zeroed = AllZero(point, sizeof *point) ? 1.0f : 0.0f;
    *point = {static_cast<float>(index), zeroed, 0.0f};
}

// Reports what it was given: the count, the first point, and whether the outs were zeroed.
OBB_EXPORT void obb_optimal_enclosing(const ObbVector3* points, int32_t numPoints,
                                      ObbVector3* center, ObbVector3* extent, ObbVector3* axis) {
    const bool zeroed = AllZero(center, sizeof *center) && AllZero(extent, sizeof *extent) &&
                        AllZero(axis, 3 * sizeof *axis);
    *center = {static_cast<float>(numPoints), numPoints > 0 ? points[0].X : -1.0f,
               zeroed ? 1.0f : 0.0f};
    *extent = {1.0f, 2.0f, 3.0f};
    axis[0] = {0.0f, 1.0f, 0.0f};
    axis[1] = {0.0f, 0.0f, 1.0f};
    axis[2] = {1.0f, 0.0f, 0.0f};
}

OBB_EXPORT int32_t obb_num_faces(void) {
    return 6;
}

}  // extern "C"
