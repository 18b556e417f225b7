// The handle of the manipulator gizmo that a press picked: an arrow, a square, a ring, or
// `none` for the sphere (free rotation).
#pragma once

#include <cstdint>

namespace wb {

enum class GizmoAxis : int32_t {
    X = 0,         // arrow along the gizmo's right axis
    Y = 1,         // arrow along its up axis
    Z = 2,         // arrow along its forward axis
    XY = 3,        // square in the plane of right and up
    XZ = 4,        // square in the plane of right and forward
    YZ = 5,        // square in the plane of up and forward
    XYRotate = 6,  // ring about the forward axis
    XZRotate = 7,  // ring about the up axis
    YZRotate = 8,  // ring about the right axis
    none = 9,      // the sphere: free rotation like a trackball
};

}  // namespace wb
