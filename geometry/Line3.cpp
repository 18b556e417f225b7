/*
 * Builds the segment's text from its two points' own text.
 */
#include "geometry/Line3.h"

namespace MathGeoLib {

std::string Line3::ToString() const {
    return "Point1: " + point1_.ToString() + ", Point2: " + point2_.ToString();
}

}  // namespace MathGeoLib
