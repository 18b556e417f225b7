/*
 * Writes the twelve elements as named values, row by row.
 */
#include "geometry/Matrix3X4.h"

#include "geometry/FloatText.h"

namespace MathGeoLib {

std::string Matrix3X4::ToString() const {
    // Must follow the storage order, row * 4 + column: index 6 is row 1, column 2, hence M12.
    static constexpr const char* kNames[12] = {"M00", "M01", "M02", "M03", "M10", "M11",
                                               "M12", "M13", "M20", "M21", "M22", "M23"};
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += std::string(kNames[i]) + ": " + FormatFloat(m_[i]);
        if (i < 11) text += ", ";
    }
    return text;
}

}  // namespace MathGeoLib
