// Double-precision 3D vector used inside the oriented-box library; records cross the C
// boundary as floats, all geometry in between is done in doubles.
#pragma once

#include <cmath>

namespace wb::obb {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(double s, Vec3 a) {
    return a * s;
}
inline Vec3 operator/(Vec3 a, double s) {
    return {a.x / s, a.y / s, a.z / s};
}

inline double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

// Unit vector along a, or the zero vector when a has no length.
inline Vec3 Normalized(Vec3 a) {
    double len = Length(a);
    return len > 0.0 ? a / len : Vec3{};
}

inline double MaxAbs(Vec3 a) {
    return std::fmax(std::fabs(a.x), std::fmax(std::fabs(a.y), std::fabs(a.z)));
}

// Some unit vector perpendicular to the unit vector n.
inline Vec3 AnyPerpendicular(Vec3 n) {
    Vec3 helper = std::fabs(n.x) < 0.6 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return Normalized(Cross(n, helper));
}

// Three mutually perpendicular unit axes of a box orientation.
struct Frame {
    Vec3 axis[3];
};

}  // namespace wb::obb
