// Immutable line segment from Point1 to Point2, as returned for a box edge.
#pragma once

#include <string>

#include "geometry/Vector3.h"

namespace MathGeoLib {

class Line3 {
public:
    constexpr Line3() = default;
    constexpr Line3(Vector3 point1, Vector3 point2) : point1_(point1), point2_(point2) {}

    constexpr Vector3 Point1() const { return point1_; }
    constexpr Vector3 Point2() const { return point2_; }

    // "Point1: X: 0, Y: 0, Z: 0, Point2: X: 1, Y: 0, Z: 0"
    std::string ToString() const;

    constexpr bool operator==(const Line3&) const = default;

private:
    Vector3 point1_, point2_;
};

}  // namespace MathGeoLib
