/*
 * Builds planes with normalised normals and intersects rays with them.
 */
#include "engine/physics/Plane.h"

namespace wb {
namespace {
constexpr float kMinNormalLength = 1e-5f;
constexpr float kParallelEpsilon = 1e-6f;
}  // namespace

Vector3 SafeNormalize(const Vector3& v) {
    float length = glm::length(v);
    return length > kMinNormalLength ? v / length : Vector3(0, 0, 0);
}

Plane::Plane(const Vector3& inNormal, const Vector3& point) {
    SetNormalAndPosition(inNormal, point);
}

Plane::Plane(const Vector3& inNormal, float d) : normal(SafeNormalize(inNormal)), distance(d) {}

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& point) {
    normal = SafeNormalize(inNormal);
    distance = -glm::dot(normal, point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.direction, normal);
    // Tested before the division below; a plane with a zero normal also ends here.
    if (glm::abs(along) < kParallelEpsilon) {
        enter = 0;
        return false;
    }
    // From height 2 straight down onto the plane y = 0, along is -1 and enter is -2 / -1 = 2.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0;
}

}  // namespace wb
