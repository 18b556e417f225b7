// Text of a 32-bit float in its default general form: the fewest significant digits that
// read back as the same float (1, 2.5, -3, 0.1, 0.33333334), written in fixed notation
// unless the exponent is large or small (1E+08, 1E-05), as in the geometry types' text forms.
#pragma once

#include <string>

namespace MathGeoLib {

std::string FormatFloat(float value);

}  // namespace MathGeoLib
