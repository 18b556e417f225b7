// Immutable 3D vector of 32-bit floats, as carried to and from the native box library.
#pragma once

#include <string>

namespace MathGeoLib {

class Vector3 {
public:
    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x_(x), y_(y), z_(z) {}

    static const Vector3 Right;    // (1, 0, 0)
    static const Vector3 Up;       // (0, 1, 0)
    static const Vector3 Forward;  // (0, 0, 1)
    static const Vector3 Zero;     // (0, 0, 0)
    static const Vector3 One;      // (1, 1, 1)

    constexpr float X() const { return x_; }
    constexpr float Y() const { return y_; }
    constexpr float Z() const { return z_; }

    // "X: 1, Y: 2.5, Z: -3"
    std::string ToString() const;

    constexpr bool operator==(const Vector3&) const = default;

private:
    float x_ = 0.0f, y_ = 0.0f, z_ = 0.0f;
};

inline constexpr Vector3 Vector3::Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::One{1.0f, 1.0f, 1.0f};

// Each component times the scalar.
constexpr Vector3 operator*(Vector3 v, float s) {
    return {v.X() * s, v.Y() * s, v.Z() * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace MathGeoLib
