/*
 * Builds the vector's text by passing each component through FormatFloat.
 */
#include "geometry/Vector3.h"

#include "geometry/FloatText.h"

namespace MathGeoLib {

std::string Vector3::ToString() const {
    return "X: " + FormatFloat(x_) + ", Y: " + FormatFloat(y_) + ", Z: " + FormatFloat(z_);
}

}  // namespace MathGeoLib
