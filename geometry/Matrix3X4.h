// Immutable 3x4 affine matrix (three rows of four, row by row): the rotation part in columns
// 0-2 and the translation in column 3, as the box's world/local transforms.
#pragma once

#include <array>
#include <string>

namespace MathGeoLib {

class Matrix3X4 {
public:
    constexpr Matrix3X4() = default;
    constexpr Matrix3X4(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                        float m13, float m20, float m21, float m22, float m23)
        : m_{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23} {}

    // Element at row 0-2, column 0-3.
    constexpr float At(int row, int column) const { return m_[row * 4 + column]; }

    constexpr float M00() const { return m_[0]; }
    constexpr float M01() const { return m_[1]; }
    constexpr float M02() const { return m_[2]; }
    constexpr float M03() const { return m_[3]; }
    constexpr float M10() const { return m_[4]; }
    constexpr float M11() const { return m_[5]; }
    constexpr float M12() const { return m_[6]; }
    constexpr float M13() const { return m_[7]; }
    constexpr float M20() const { return m_[8]; }
    constexpr float M21() const { return m_[9]; }
    constexpr float M22() const { return m_[10]; }
    constexpr float M23() const { return m_[11]; }

    // "M00: 1, M01: 0, M02: 0, M03: 0, M10: 0, ... M22: 1, M23: 0"
    std::string ToString() const;

    constexpr bool operator==(const Matrix3X4&) const = default;

private:
    std::array<float, 12> m_{};
};

}  // namespace MathGeoLib
