// An infinite mathematical plane: a unit normal and the signed distance of the origin, so
// that dot(normal, p) + distance is zero on the plane and positive on the normal's side.
#pragma once

#include "engine/core/Math.h"

namespace wb {

struct Plane {
    Vector3 normal{0, 0, 0};
    float distance = 0;

    Plane() = default;
    // The plane through `point` facing `normal` (normalised; a zero normal stays zero).
    Plane(const Vector3& inNormal, const Vector3& point);
    // The plane facing `normal` (normalised) at signed distance `d` of the origin.
    Plane(const Vector3& inNormal, float d);

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& point);
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
    // True on the side the normal points to.
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
    Vector3 ClosestPointOnPlane(const Vector3& p) const {
        return p - normal * GetDistanceToPoint(p);
    }

    // Distance along `ray` to the plane. True only when the plane lies in front of the
    // origin; a ray parallel to the plane gives false with `enter` 0, a plane behind the
    // origin false with a negative `enter`.
    bool Raycast(const Ray& ray, float& enter) const;
};

// `v` scaled to unit length, or zero when it is too short to normalise.
Vector3 SafeNormalize(const Vector3& v);

}  // namespace wb
