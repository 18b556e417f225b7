// A layered liquid traced inside its container. Everything is worked out in the container's
// space, the unit cube -0.5..0.5 around the container's bounds: the view ray through this
// fragment of the drawn box is cut with the liquid's shape (sphere, cylinder along y or cube,
// of half size wb_LiquidInner, the glass taking the rest), and the part below the level plane
// is the liquid. LIQUID_PROFILED narrows the cylinder with height as wb_LiquidProfile says
// (a bottle's shoulder and neck). What is seen is the liquid where the ray enters it: the band
// of that height (bands blend over wb_LiquidSmoothing across each boundary), the foam band
// just under the level, or the surface itself seen from above. Its opacity grows with the
// band's murkiness and the ray's length in the liquid; the container's own point lights,
// rising bubbles (LIQUID_BUBBLES), smoke above the liquid (LIQUID_SMOKE) and the glass
// (LIQUID_GLASS) are added. LIQUID_DEPTH gives the fragment the depth of the liquid's front,
// for a container with something inside it or around the camera; without it the renderer
// draws the box's front faces and their depth stands for the liquid's (see
// engine/render/gl/GlLiquidRenderer.h).
//
// Cost matters here: a bottle covers a third of a phone's screen. bench/shaders/ShaderCost.mjs
// counts what each variant costs a pixel.
#include "Common/Frame.glsl"
#include "Liquid/LiquidBlock.glsl"

in vec3 v_ContainerPos;
in vec2 v_ClipZW;  // clip z and w of this fragment's point of the box

out vec4 o_Color;

const float kNoHit = 1e9;

float Hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

// Entry and exit along o + t d of the sphere of radius r; (kNoHit, -kNoHit) on a miss.
vec2 SphereSpan(vec3 o, vec3 d, float r) {
    float a = dot(d, d), b = dot(o, d), c = dot(o, o) - r * r;
    float disc = b * b - a * c;
    if (disc < 0.0) return vec2(kNoHit, -kNoHit);
    float s = sqrt(disc);
    return vec2(-b - s, -b + s) / a;
}

vec2 BoxSpan(vec3 o, vec3 d, vec3 half_) {
    vec3 inv = 1.0 / d;
    vec3 t0 = (-half_ - o) * inv, t1 = (half_ - o) * inv;
    vec3 lo = min(t0, t1), hi = max(t0, t1);
    return vec2(max(max(lo.x, lo.y), lo.z), min(min(hi.x, hi.y), hi.z));
}

// The cylinder along y of radius r, from -r to r: the slab of its height cut with the
// infinite cylinder.
vec2 CylinderSpan(vec3 o, vec3 d, float r) {
    vec2 ends = (vec2(-r, r) - o.y) / d.y;
    vec2 span = vec2(min(ends.x, ends.y), max(ends.x, ends.y));
    float a = dot(d.xz, d.xz), b = dot(o.xz, d.xz), c = dot(o.xz, o.xz) - r * r;
    if (a < 1e-12) return c > 0.0 ? vec2(kNoHit, -kNoHit) : span;
    float disc = b * b - a * c;
    if (disc < 0.0) return vec2(kNoHit, -kNoHit);
    float s = sqrt(disc);
    return vec2(max(span.x, (-b - s) / a), min(span.y, (-b + s) / a));
}

vec2 ShapeSpan(vec3 o, vec3 d, float r) {
    if (wb_LiquidShape == 0) return SphereSpan(o, d, r);
    if (wb_LiquidShape == 2) return BoxSpan(o, d, vec3(r));
    return CylinderSpan(o, d, r);
}

#ifdef LIQUID_PROFILED
// The ray against the narrowing wall: q is the ray's squared distance from the axis,
// q(t) = q.x t^2 + q.y t + q.z, and s0 + ds t its height in slices of wb_LiquidProfile (the
// inner radius at the centres of 16 height slices).
struct Wall {
    vec3 q;
    float s0, ds;
};

// How far outside the wall the ray is at t: the squared distance from the axis less the
// squared radius there (negative inside).
float Outside(Wall w, float t) {
    float s = clamp(w.s0 + w.ds * t, 0.0, 15.0);
    float k = floor(s);
    int i = int(k);
    float radius = mix(wb_LiquidProfile[i], wb_LiquidProfile[min(i + 1, 15)], s - k);
    return (w.q.x * t + w.q.y) * t + w.q.z - radius * radius;
}

// Where the ray crosses the wall between lo and hi, Outside being flo and fhi there on
// either side of zero: the bracket halved three times, then solved on what is left, where
// the squared distance is exact (q.x x^2 off its chord) and the radius taken as linear.
float Crossing(Wall w, float lo, float hi, float flo, float fhi) {
    for (int i = 0; i < 3; ++i) {
        float mid = 0.5 * (lo + hi);
        float f = Outside(w, mid);
        bool sameSide = (f > 0.0) == (flo > 0.0);
        lo = sameSide ? mid : lo;
        flo = sameSide ? f : flo;
        hi = sameSide ? hi : mid;
        fhi = sameSide ? fhi : f;
    }
    float dt = max(hi - lo, 1e-9);
    float b = (fhi - flo) / dt - w.q.x * dt;
    float root = sqrt(max(b * b - 4.0 * w.q.x * flo, 0.0));
    // The smaller root on the way in (flo > 0), the larger on the way out.
    float way = flo > 0.0 ? 1.0 : -1.0;
    return lo + clamp(2.0 * flo / (-b + way * (root + 1e-12)), 0.0, dt);
}

// The part of the span inside the narrowing cylinder: the wall is looked at where the span
// begins and ends and where the ray is likely deepest inside, and the crossings between
// those that differ are solved. A ray that is outside at all three misses.
vec2 NarrowSpan(vec3 o, vec3 d, vec2 span) {
    Wall w = Wall(vec3(dot(d.xz, d.xz), 2.0 * dot(o.xz, d.xz), dot(o.xz, o.xz)),
                  (o.y + 0.5) * 16.0 - 0.5, d.y * 16.0);
    float fa = Outside(w, span.x), fb = Outside(w, span.y);
    // Where the ray is deepest inside if the squared radius changed evenly from one end to the
    // other: the squared distance's minimum, moved towards the wider end.
    float qa = (w.q.x * span.x + w.q.y) * span.x + w.q.z, qb = (w.q.x * span.y + w.q.y) * span.y + w.q.z;
    float trend = ((qb - fb) - (qa - fa)) / max(span.y - span.x, 1e-9);
    float mid = clamp((trend - w.q.y) * 0.5 / max(w.q.x, 1e-12), span.x, span.y);
    float fm = Outside(w, mid);
    bool inA = fa <= 0.0, inM = fm <= 0.0, inB = fb <= 0.0;
    if (!inA && !inM && !inB) return vec2(kNoHit, -kNoHit);
    // The way in: from the start to the middle, or on to the end when only the end is in.
    float enter = inA ? span.x
                      : Crossing(w, inM ? span.x : mid, inM ? mid : span.y, inM ? fa : fm,
                                 inM ? fm : fb);
    // The way out: from the middle to the end, or from the start when only the start is in.
    float exit_ = inB ? span.y
                      : Crossing(w, inM ? mid : span.x, inM ? span.y : mid, inM ? fm : fa,
                                 inM ? fb : fm);
    return vec2(enter, exit_);
}
#endif

// Colour and look (murkiness, bubbles opacity) of the liquid at container height y: the two
// bands on either side of the nearest boundary, blended across it. Tops past the last
// boundary are far above (the renderer sends them so), so counting the tops below y finds
// the band without a test of the band count.
void BandAt(float y, out vec4 color, out vec2 look) {
    float below = 0.0;
    for (int i = 0; i < 15; ++i)
        below += step(wb_LiquidBandTop[i], y);
    int band = int(below);
    float under = band > 0 ? y - wb_LiquidBandTop[max(band - 1, 0)] : kNoHit;
    int edge = clamp(under < wb_LiquidBandTop[min(band, 15)] - y ? band - 1 : band, 0, 14);
    float top = wb_LiquidBandTop[edge], w = max(wb_LiquidSmoothing, 1e-4);
    float k = smoothstep(top - w, top + w, y);
    color = mix(wb_LiquidBandColor[edge], wb_LiquidBandColor[edge + 1], k);
    look = mix(wb_LiquidBandLook[edge].xy, wb_LiquidBandLook[edge + 1].xy, k);
}

#ifdef LIQUID_BUBBLES
// Light of the bubbles met along a to b: points hashed into rising cells, two looked at (a
// third and two thirds of the way), each cell's hash giving whether it holds a bubble, its
// radius (between wb_LiquidBubbles.z and .w, in cells) and where in the cell it is.
float Bubbles(vec3 a, vec3 b) {
    float cells = 6.0 / max(wb_LiquidBubbles.y, 0.05);
    float density = clamp(wb_LiquidBubbles.x / (cells * cells * cells), 0.0, 1.0);
    vec3 rise = vec3(0.0, wb_LiquidBubbleMotion.x * wb_Time.y * cells, 0.0);
    float light = 0.0;
    for (int i = 1; i <= 2; ++i) {
        vec3 p = mix(a, b, float(i) / 3.0) * cells - rise;
        vec3 cell = floor(p);
        float n = sin(dot(cell, vec3(12.9898, 78.233, 37.719)) + wb_LiquidBubbleMotion.z);
        vec3 h = fract(n * vec3(43758.5453, 22578.1459, 19642.349));
        float r = mix(wb_LiquidBubbles.z, wb_LiquidBubbles.w, h.y);
        float d = length(p - cell - (0.25 + 0.5 * h));
        light += h.x < density ? 1.0 - smoothstep(r * 0.5, r, d) : 0.0;
    }
    return min(light, 1.0) * wb_LiquidBubbleMotion.y;
}
#endif

// Glow of the container's point lights along the liquid a to b.
vec3 PointLights(vec3 a, vec3 b) {
    vec3 glow = vec3(0.0);
    vec3 ab = b - a;
    float inv = 1.0 / max(dot(ab, ab), 1e-8);
    for (int i = 0; i < 4; ++i) {
        if (i >= wb_LiquidLightCount) break;
        vec3 l = wb_LiquidLightPosition[i].xyz;
        vec3 nearest = a + ab * clamp(dot(l - a, ab) * inv, 0.0, 1.0) - l;
        float d2 = dot(nearest, nearest);
        float reach = clamp(1.0 - sqrt(d2) * wb_LiquidLightPosition[i].w, 0.0, 1.0);
        glow += wb_LiquidLightColor[i].rgb * (reach / (1.0 + 400.0 * d2));
    }
    return glow * wb_LiquidScattering.x * wb_LiquidScattering.y;
}

// `front` over `back`, both straight (not premultiplied) alpha.
vec4 Over(vec4 front, vec4 back) {
    float a = front.a + back.a * (1.0 - front.a);
    if (a <= 0.0) return vec4(0.0);
    return vec4((front.rgb * front.a + back.rgb * back.a * (1.0 - front.a)) / a, a);
}

// The liquid seen along the ray from a (where it enters) to b.
vec4 Liquid(vec3 a, vec3 b, bool fromSurface) {
    vec4 band;
    vec2 look;
    BandAt(a.y, band, look);
    if (fromSurface || wb_LiquidLevelY - a.y < wb_LiquidFoamThickness) {
        float foam = wb_LiquidFoamThickness > 0.0 ? wb_LiquidFoamColor.a : 0.0;
        band.rgb = mix(band.rgb * (fromSurface ? 1.15 : 1.0), wb_LiquidFoamColor.rgb, foam);
    }
    float murk = clamp(look.x, 0.0, 1.0);
    float alpha = band.a * (1.0 - (1.0 - murk) * exp(-8.0 * length(b - a)));
    // Light scattered inside takes the liquid's colour: it brightens the band towards its own
    // hue at full strength rather than washing it white.
    vec3 glow = PointLights(a, b);
    float peak = max(max(band.r, band.g), max(band.b, 1e-3));
    vec3 rgb = mix(band.rgb, band.rgb / peak, clamp(max(max(glow.r, glow.g), glow.b), 0.0, 1.0));
#ifdef LIQUID_BUBBLES
    if (look.y > 0.0) rgb += vec3(Bubbles(a, b) * look.y);
#endif
    return vec4(rgb, clamp(alpha, 0.0, 1.0));
}

#ifdef LIQUID_DEPTH
// The depth of o + t d: clip coordinates are affine along the ray, from the eye's (t = 0) to
// this fragment's (t = 1).
float DepthAt(float t) {
    vec2 zw = mix(wb_LiquidEyeClip.zw, v_ClipZW, t);
    if (zw.y <= 0.0) return 0.0;
    return clamp(zw.x / zw.y * 0.5 + 0.5, 0.0, 1.0);
}
#endif

void main() {
    vec3 o = wb_LiquidEye.xyz;
    vec3 d = v_ContainerPos - o;  // t = 1 here
    vec2 inner = ShapeSpan(o, d, wb_LiquidInner);
    inner.x = max(inner.x, 0.0);
    vec4 color = vec4(0.0);
    float front = 1.0;  // ray parameter of the nearest thing drawn
    float level = (wb_LiquidLevelY - o.y) / d.y;  // where the ray meets the level plane

    // The liquid: the inner span below the level plane.
    vec2 wet = inner;
    bool fromSurface = false;
    if (d.y > 0.0) {
        wet.y = min(wet.y, level);
    } else if (d.y < 0.0) {
        if (level > wet.x) {
            wet.x = level;
            fromSurface = true;
        }
    } else if (o.y > wb_LiquidLevelY) {
        wet = vec2(kNoHit, -kNoHit);
    }
#ifdef LIQUID_PROFILED
    if (wb_LiquidShape == 1 && wet.x < wet.y) {
        vec2 narrow = NarrowSpan(o, d, wet);
        fromSurface = fromSurface && narrow.x <= wet.x + 1e-6;  // else it enters by the wall
        wet = narrow;
    }
#endif
    if (wb_LiquidBandCount > 0 && wet.x < wet.y) {
        color = Liquid(o + d * wet.x, o + d * wet.y, fromSurface);
        front = wet.x;
    }

#ifdef LIQUID_SMOKE
    // Smoke: a faint haze in the empty part above the liquid.
    vec2 dry = d.y > 0.0 ? vec2(max(inner.x, level), inner.y) : vec2(inner.x, min(inner.y, level));
    if (dry.x < dry.y) {
        float len = length(d) * (dry.y - dry.x);
        float haze = 0.12 * (1.0 - exp(-2.0 * len)) * (0.7 + 0.3 * Hash13(floor((o + d * dry.x) * 9.0)));
        color = Over(vec4(vec3(0.85), haze), color);
        front = min(front, dry.x);
    }
#endif

#ifdef LIQUID_GLASS
    // The glass: a thin shell with a brighter rim.
    vec2 outer = ShapeSpan(o, d, 0.5);
    if (outer.x < outer.y && outer.y > 0.0) {
        float t = max(outer.x, 0.0);
        vec3 p = o + d * t;
        vec3 a = abs(p);
        vec3 n = wb_LiquidShape == 0 ? p
                 : wb_LiquidShape == 1 ? (a.y >= 0.4995 ? vec3(0.0, p.y, 0.0) : vec3(p.x, 0.0, p.z))
                 : (a.x >= a.y && a.x >= a.z ? vec3(p.x, 0.0, 0.0)
                    : a.y >= a.z ? vec3(0.0, p.y, 0.0) : vec3(0.0, 0.0, p.z));
        float facing = abs(dot(n, d)) * inversesqrt(dot(n, n) * dot(d, d));
        float rim = 1.0 - facing;
        rim = rim * rim * rim;
        color = Over(vec4(vec3(0.9, 0.95, 1.0) + vec3(rim * 0.3), 0.08 + 0.5 * rim), color);
        front = min(front, t);
    }
#endif

    if (color.a <= 0.002) discard;
    float noise = Hash13(vec3(gl_FragCoord.xy, 0.0)) - 0.5;
    color.rgb += vec3(noise * wb_LiquidDither * 0.05);
    o_Color = color;
#ifdef LIQUID_DEPTH
    gl_FragDepth = DepthAt(front);
#endif
}
