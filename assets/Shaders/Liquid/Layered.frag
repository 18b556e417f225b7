// A layered liquid traced inside its container. Everything is worked out in the container's
// space, the unit cube -0.5..0.5 around the container's bounds: the view ray through this
// fragment of the cube's back faces is cut with the liquid's shape (sphere, cylinder along y
// or cube, of half size wb_LiquidInner, the glass taking the rest; a cylinder may narrow with
// height as wb_LiquidProfile says, a bottle's shoulder and neck), and the part below the
// level plane is the liquid. What is seen is the liquid where the ray enters it: the band of
// that height (bands blend over wb_LiquidSmoothing across each boundary), the foam band just
// under the level, or the surface itself seen from above. Its opacity grows with the band's
// murkiness and the ray's length in the liquid; rising bubbles, the container's own point
// lights, smoke above the liquid and the glass (when drawn) are added, and the fragment
// takes the depth of the liquid's front.
#include "Common/Frame.glsl"
in vec3 v_WorldPos;

uniform mat4 wb_ObjectToWorld;

// The volume's values (std140, mirrored by the renderer's LiquidValues: keep the order).
layout(std140) uniform wb_Liquid {
    mat4 wb_LiquidWorldToContainer;
    vec4 wb_LiquidBandColor[16];
    vec4 wb_LiquidBandLook[16];  // murkiness, bubbles opacity
    float wb_LiquidBandTop[16];
    float wb_LiquidProfile[16];      // radius fraction at the centres of 16 height slices
    vec4 wb_LiquidLightPosition[4];  // container space, range
    vec4 wb_LiquidLightColor[4];     // colour times intensity
    vec4 wb_LiquidFoamColor;
    vec4 wb_LiquidBubbles;       // amount, scale, minimum size, maximum size
    vec3 wb_LiquidBubbleMotion;  // vertical speed, brightness, seed
    float wb_LiquidDither;
    vec2 wb_LiquidScattering;  // amount, intensity
    float wb_LiquidInner;
    float wb_LiquidLevelY;
    float wb_LiquidSmoothing;
    float wb_LiquidFoamThickness;
    int wb_LiquidShape;  // 0 sphere, 1 cylinder, 2 cube
    int wb_LiquidGlass;
    int wb_LiquidBandCount;
    int wb_LiquidSmoke;
    int wb_LiquidLightCount;
    int wb_LiquidProfiled;  // 1: the cylinder's radius follows wb_LiquidProfile
};

out vec4 o_Color;

const float kNoHit = 1e9;

float Hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

vec3 Hash33(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.xxy + p.yxx) * p.zyx);
}

// Entry and exit along o + t d of the sphere of radius r; (kNoHit, -kNoHit) on a miss.
vec2 SphereSpan(vec3 o, vec3 d, float r) {
    float a = dot(d, d), b = dot(o, d), c = dot(o, o) - r * r;
    float disc = b * b - a * c;
    if (disc < 0.0) return vec2(kNoHit, -kNoHit);
    float s = sqrt(disc);
    return vec2((-b - s) / a, (-b + s) / a);
}

vec2 BoxSpan(vec3 o, vec3 d, vec3 half_) {
    vec3 inv = 1.0 / d;
    vec3 t0 = (-half_ - o) * inv, t1 = (half_ - o) * inv;
    vec3 lo = min(t0, t1), hi = max(t0, t1);
    return vec2(max(max(lo.x, lo.y), lo.z), min(min(hi.x, hi.y), hi.z));
}

// The cylinder along y of radius r, from -r to r.
vec2 CylinderSpan(vec3 o, vec3 d, float r) {
    vec2 span = BoxSpan(o, d, vec3(r));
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

vec3 ShapeNormal(vec3 p, float r) {
    if (wb_LiquidShape == 0) return normalize(p);
    vec3 a = abs(p);
    if (wb_LiquidShape == 1)
        return a.y >= r * 0.999 ? vec3(0.0, sign(p.y), 0.0) : normalize(vec3(p.x, 0.0, p.z));
    if (a.x >= a.y && a.x >= a.z) return vec3(sign(p.x), 0.0, 0.0);
    if (a.y >= a.z) return vec3(0.0, sign(p.y), 0.0);
    return vec3(0.0, 0.0, sign(p.z));
}

// The cylinder's radius fraction at container height y (-0.5..0.5).
float ProfileAt(float y) {
    float f = clamp((y + 0.5) * 16.0 - 0.5, 0.0, 15.0);
    int i = int(floor(f));
    int j = min(i + 1, 15);
    return mix(wb_LiquidProfile[i], wb_LiquidProfile[j], f - float(i));
}

// The part of the span that lies inside the narrowing cylinder of radius r: sampled along the
// ray, from the first sample inside to the last.
vec2 NarrowSpan(vec3 o, vec3 d, vec2 span, float r) {
    const int kSteps = 32;
    float dt = (span.y - span.x) / float(kSteps);
    vec2 inside = vec2(kNoHit, -kNoHit);
    for (int i = 0; i < kSteps; ++i) {
        float t = span.x + (float(i) + 0.5) * dt;
        vec3 p = o + d * t;
        if (length(p.xz) <= r * ProfileAt(p.y)) {
            inside.x = min(inside.x, t - 0.5 * dt);
            inside.y = t + 0.5 * dt;
        }
    }
    return inside;
}

// Colour and look (murkiness, bubbles opacity) of the liquid at container height y.
void BandAt(float y, out vec4 color, out vec2 look) {
    color = wb_LiquidBandColor[0];
    look = wb_LiquidBandLook[0].xy;
    float w = max(wb_LiquidSmoothing, 1e-4);
    for (int i = 1; i < 16; ++i) {
        if (i >= wb_LiquidBandCount) break;
        float edge = wb_LiquidBandTop[i - 1];
        float k = smoothstep(edge - w, edge + w, y);
        color = mix(color, wb_LiquidBandColor[i], k);
        look = mix(look, wb_LiquidBandLook[i].xy, k);
    }
}

// Light of the bubbles met along a to b: points hashed into rising cells.
float Bubbles(vec3 a, vec3 b) {
    float amount = wb_LiquidBubbles.x, brightness = wb_LiquidBubbleMotion.y;
    if (amount <= 0.0 || brightness <= 0.0) return 0.0;
    float cells = 6.0 / max(wb_LiquidBubbles.y, 0.05);
    float density = clamp(amount / (cells * cells * cells), 0.0, 1.0);
    float rise = wb_LiquidBubbleMotion.x * wb_Time.y;
    float seed = wb_LiquidBubbleMotion.z;
    float light = 0.0;
    for (int i = 0; i < 8; ++i) {
        vec3 p = mix(a, b, (float(i) + 0.5) / 8.0) * cells - vec3(0.0, rise * cells, 0.0);
        vec3 cell = floor(p) + vec3(seed * 7.31);
        if (Hash13(cell) >= density) continue;
        float size = mix(wb_LiquidBubbles.z, wb_LiquidBubbles.w, Hash13(cell + 17.0));
        float r = clamp(0.06 * size, 0.02, 0.45);
        float d = length(fract(p) - (0.25 + 0.5 * Hash33(cell)));
        light += 1.0 - smoothstep(r * 0.5, r, d);
    }
    return min(light, 1.0) * brightness;
}

// Glow of the container's point lights along the liquid a to b.
vec3 PointLights(vec3 a, vec3 b) {
    vec3 glow = vec3(0.0);
    vec3 ab = b - a;
    for (int i = 0; i < 4; ++i) {
        if (i >= wb_LiquidLightCount) break;
        vec3 l = wb_LiquidLightPosition[i].xyz;
        float t = clamp(dot(l - a, ab) / max(dot(ab, ab), 1e-8), 0.0, 1.0);
        float d = length(a + ab * t - l);
        float reach = clamp(1.0 - d / max(wb_LiquidLightPosition[i].w, 1e-4), 0.0, 1.0);
        glow += wb_LiquidLightColor[i].rgb * reach / (1.0 + 400.0 * d * d);
    }
    return glow * wb_LiquidScattering.x * wb_LiquidScattering.y;
}

// `front` over `back`, both straight (not premultiplied) alpha.
vec4 Over(vec4 front, vec4 back) {
    float a = front.a + back.a * (1.0 - front.a);
    if (a <= 0.0) return vec4(0.0);
    return vec4((front.rgb * front.a + back.rgb * back.a * (1.0 - front.a)) / a, a);
}

float DepthOf(vec3 containerPoint) {
    vec4 clip = wb_MatrixVP * (wb_ObjectToWorld * vec4(containerPoint, 1.0));
    if (clip.w <= 0.0) return 0.0;
    return clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
}

void main() {
    vec3 o = (wb_LiquidWorldToContainer * vec4(wb_CameraPosition, 1.0)).xyz;
    vec3 d = (wb_LiquidWorldToContainer * vec4(v_WorldPos, 1.0)).xyz - o;  // t = 1 here
    float r = wb_LiquidInner;
    vec2 inner = ShapeSpan(o, d, r);
    inner.x = max(inner.x, 0.0);
    vec4 color = vec4(0.0);
    float front = 1.0;  // ray parameter of the nearest thing drawn

    // The liquid: the inner span below the level plane.
    vec2 wet = inner;
    bool fromSurface = false;
    if (abs(d.y) > 1e-8) {
        float tl = (wb_LiquidLevelY - o.y) / d.y;
        if (d.y > 0.0) {
            wet.y = min(wet.y, tl);
        } else if (tl > wet.x) {
            wet.x = tl;
            fromSurface = true;
        }
    } else if (o.y > wb_LiquidLevelY) {
        wet = vec2(kNoHit, -kNoHit);
    }
    if (wb_LiquidProfiled != 0 && wb_LiquidShape == 1 && wet.x < wet.y) {
        vec2 narrow = NarrowSpan(o, d, wet, r);
        if (narrow.x > wet.x + 1e-6) fromSurface = false;  // it enters through the wall
        wet = narrow;
    }
    if (wb_LiquidBandCount > 0 && wet.x < wet.y) {
        vec3 a = o + d * wet.x, b = o + d * wet.y;
        vec4 band;
        vec2 look;
        BandAt(a.y, band, look);
        float under = wb_LiquidLevelY - a.y;
        if (fromSurface || under < wb_LiquidFoamThickness) {
            float foam = wb_LiquidFoamThickness > 0.0 ? wb_LiquidFoamColor.a : 0.0;
            band.rgb = mix(band.rgb * (fromSurface ? 1.15 : 1.0), wb_LiquidFoamColor.rgb, foam);
        }
        float path = length(b - a);
        float murk = clamp(look.x, 0.0, 1.0);
        float alpha = band.a * (1.0 - (1.0 - murk) * exp(-8.0 * path));
        // Light scattered inside takes the liquid's colour: it brightens the band towards its
        // own hue at full strength rather than washing it white.
        vec3 glow = PointLights(a, b);
        float peak = max(max(band.r, band.g), max(band.b, 1e-3));
        vec3 lit = mix(band.rgb, band.rgb / peak, clamp(max(max(glow.r, glow.g), glow.b), 0.0, 1.0));
        vec3 rgb = lit + vec3(Bubbles(a, b) * look.y);
        color = vec4(rgb, clamp(alpha, 0.0, 1.0));
        front = wet.x;
    }

    // Smoke: a faint haze in the empty part above the liquid.
    if (wb_LiquidSmoke != 0 && inner.x < inner.y) {
        vec2 dry = inner;
        if (abs(d.y) > 1e-8) {
            float tl = (wb_LiquidLevelY - o.y) / d.y;
            if (d.y > 0.0) dry.x = max(dry.x, tl); else dry.y = min(dry.y, tl);
        }
        if (dry.x < dry.y) {
            float len = length(d * (dry.y - dry.x));
            float haze = 0.12 * (1.0 - exp(-2.0 * len)) * (0.7 + 0.3 * Hash13(floor((o + d * dry.x) * 9.0)));
            color = Over(vec4(vec3(0.85), haze), color);
            front = min(front, dry.x);
        }
    }

    // The glass: a thin shell with a brighter rim.
    if (wb_LiquidGlass != 0) {
        vec2 outer = ShapeSpan(o, d, 0.5);
        if (outer.x < outer.y && outer.y > 0.0) {
            float t = max(outer.x, 0.0);
            vec3 p = o + d * t;
            float facing = abs(dot(ShapeNormal(p, 0.5), normalize(d)));
            float rim = pow(1.0 - facing, 3.0);
            color = Over(vec4(vec3(0.9, 0.95, 1.0) + vec3(rim * 0.3), 0.08 + 0.5 * rim), color);
            front = min(front, t);
        }
    }

    if (color.a <= 0.002) discard;
    float noise = Hash13(vec3(gl_FragCoord.xy, 0.0)) - 0.5;
    color.rgb += vec3(noise * wb_LiquidDither * 0.05);
    o_Color = color;
    gl_FragDepth = DepthOf(o + d * front);
}
