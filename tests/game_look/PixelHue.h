// Colour arithmetic for tests that read rendered pixels: an 8-bit pixel, its hue and
// saturation, and whether it shows the hue of a given colour. Hues are compared rather
// than exact values because lighting, glass and blending change a colour's brightness and
// paleness but keep the direction of its hue.
#pragma once

#include <ostream>

#include "engine/core/Math.h"

namespace wb::test {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// Hue in degrees (0 .. 360), saturation 0 .. 1 (HSV).
float HueOf(const Pixel& p);
float HueOf(const Color& c);
float SaturationOf(const Pixel& p);
// The shorter way round the hue circle, 0 .. 180 degrees.
float HueDistance(float a, float b);

// Coloured enough for its hue to mean something (greys and near-whites have none).
bool IsTinted(const Pixel& p, float minSaturation = 0.2f);
// Tinted, and its hue within `tolerance` degrees of the colour's.
bool HasHueOf(const Pixel& p, const Color& c, float tolerance = 20.0f);
// Of `colours`, the index of the one whose hue is nearest to the pixel's; -1 when the
// pixel is less saturated than `minSaturation` or no hue is within `tolerance`.
int NearestHue(const Pixel& p, const Color* colours, int count, float tolerance = 20.0f,
               float minSaturation = 0.2f);

inline std::ostream& operator<<(std::ostream& o, const Pixel& p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

}  // namespace wb::test
