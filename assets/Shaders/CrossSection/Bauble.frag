// A Christmas ball under the cross-section clipping: glossy _Color with a pattern in
// _PatternColor laid on the sphere about the object's origin (a band of zigzag round the
// middle between two thin lines, and rings of dots above and below it), so the ball can be
// seen to turn. The inside of the kept part is _SectionColor, as in CrossSection/Standard.
#include "Common/Frame.glsl"
#include "Common/Lighting.glsl"
#include "Common/CrossSection.glsl"

in vec3 v_WorldPos;
in vec3 v_ObjectPos;
in vec3 v_Normal;
in vec2 v_UV;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
uniform vec4 _SectionColor;
uniform vec4 _PatternColor;

out vec4 o_Color;

float Pattern(vec3 p) {
    vec3 n = normalize(p);
    float lat = asin(clamp(n.y, -1.0, 1.0));
    float lon = atan(n.z, n.x);
    float zig = abs(fract(lon * 12.0 / 6.2831853) - 0.5) * 0.3 - 0.075;
    float zigzag = 1.0 - smoothstep(0.02, 0.045, abs(lat - zig));
    float lines = 1.0 - smoothstep(0.012, 0.03, abs(abs(lat) - 0.16));
    vec2 cell = vec2(fract(lon * 10.0 / 6.2831853 + step(0.0, lat) * 0.5) - 0.5,
                     (abs(lat) - 0.52) * 2.2);
    float dots = 1.0 - smoothstep(0.1, 0.14, length(cell));
    return max(max(zigzag, lines), dots);
}

void main() {
    if (SectionCutsAway(v_WorldPos)) discard;
    if (!gl_FrontFacing) {
        o_Color = vec4(_SectionColor.rgb, 1.0);
        return;
    }
    float pattern = Pattern(v_ObjectPos);
    vec4 albedo = texture(_MainTex, v_UV) * mix(_Color, _PatternColor, pattern);
    float gloss = mix(_Glossiness, 0.95, pattern);
    vec3 lit = Lighting(albedo.rgb, normalize(v_Normal), v_WorldPos, gloss);
    o_Color = vec4(lit + _EmissionColor.rgb + _PatternColor.rgb * pattern * 0.15, albedo.a);
}
