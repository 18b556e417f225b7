// Immutable plane: the points x with dot(Normal, x) == Distance.
#pragma once

#include <string>

#include "geometry/Vector3.h"

namespace MathGeoLib {

class Plane {
public:
    constexpr Plane() = default;
    constexpr Plane(Vector3 normal, float distance) : normal_(normal), distance_(distance) {}

    constexpr Vector3 Normal() const { return normal_; }
    constexpr float Distance() const { return distance_; }

    // "Normal: X: 0, Y: 1, Z: 0, Distance: 2"
    std::string ToString() const;

    constexpr bool operator==(const Plane&) const = default;

private:
    Vector3 normal_;
    float distance_ = 0.0f;
};

}  // namespace MathGeoLib
