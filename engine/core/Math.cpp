#include "engine/core/Math.h"

#include <cmath>

namespace wb {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return {wb::Lerp(a.r, b.r, t), wb::Lerp(a.g, b.g, t), wb::Lerp(a.b, b.b, t),
            wb::Lerp(a.a, b.a, t)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quaternion Euler(float x, float y, float z) {
    // qy * qx * qz with each factor written out (w, x, y, z).
    float hx = glm::radians(x) * 0.5f, hy = glm::radians(y) * 0.5f, hz = glm::radians(z) * 0.5f;
    Quaternion qx(std::cos(hx), std::sin(hx), 0, 0);
    Quaternion qy(std::cos(hy), 0, std::sin(hy), 0);
    Quaternion qz(std::cos(hz), 0, 0, std::sin(hz));
    return qy * qx * qz;
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vector3 ToEuler(const Quaternion& qIn) {
    // R = Ry * Rx * Rz. Element m[col][row] in glm. For this order:
    //   R[1][2] (row 1, col 2) = -sin(x)
    //   R[0][2] = cos(x) sin(y),  R[2][2] = cos(x) cos(y)
    //   R[1][0] = cos(x) sin(z),  R[1][1] = cos(x) cos(z)
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = -at(1, 2);
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: fold z into y.
        z = 0;
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len < 1e-12f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3::up : Vec3::right, f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = glm::min(d, 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace wb
