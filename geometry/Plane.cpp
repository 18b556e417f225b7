/*
 * Builds the plane's text from the normal's text and FormatFloat of the distance.
 */
#include "geometry/Plane.h"

#include "geometry/FloatText.h"

namespace MathGeoLib {

std::string Plane::ToString() const {
    return "Normal: " + normal_.ToString() + ", Distance: " + FormatFloat(distance_);
}

}  // namespace MathGeoLib
