/*
 * Turns colours into hue angles and judges pixels by the distance between those angles. Saturation
 * and brightness are tested first, because a grey gets hue 0, the same as pure red. Hue is a ratio
 * of channel differences, so 0 .. 255 pixels and float colours compare directly.
 */
#include "tests/game_look/PixelHue.h"

#include <algorithm>
#include <cmath>

namespace wb::test {
namespace {

float Hue(float r, float g, float b) {
    float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    float range = hi - lo;
    if (range <= 0) return 0;
    float h;
    if (hi == r)
        h = (g - b) / range;
    else if (hi == g)
        h = 2 + (b - r) / range;
    else
        h = 4 + (r - g) / range;
    h *= 60;
    // Reds leaning to blue come out negative: (255, 0, 128) gives about -30, returned as 330.
    return h < 0 ? h + 360 : h;
}

}  // namespace

float HueOf(const Pixel& p) {
    return Hue(float(p.r), float(p.g), float(p.b));
}

float HueOf(const Color& c) {
    return Hue(c.r, c.g, c.b);
}

float SaturationOf(const Pixel& p) {
    int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
    return hi == 0 ? 0.0f : float(hi - lo) / float(hi);
}

float HueDistance(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    // Hues 350 and 10 differ by 340, which is 20 the short way.
    return d > 180 ? 360 - d : d;
}

bool IsTinted(const Pixel& p, float minSaturation) {
    return SaturationOf(p) >= minSaturation && std::max({p.r, p.g, p.b}) >= 40;
}

bool HasHueOf(const Pixel& p, const Color& c, float tolerance) {
    return IsTinted(p) && HueDistance(HueOf(p), HueOf(c)) <= tolerance;
}

int NearestHue(const Pixel& p, const Color* colours, int count, float tolerance,
               float minSaturation) {
    if (!IsTinted(p, minSaturation)) return -1;
    int best = -1;
    float bestDistance = tolerance;
    for (int i = 0; i < count; ++i) {
        float d = HueDistance(HueOf(p), HueOf(colours[i]));
        // A distance equal to the tolerance still counts, and on a tie the later colour wins.
        if (d <= bestDistance) best = i, bestDistance = d;
    }
    return best;
}

}  // namespace wb::test
