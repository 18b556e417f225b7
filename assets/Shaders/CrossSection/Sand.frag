// A body of sand under the cross-section clipping: what the clipping keeps is lit like the
// Standard look; the inside of the kept part (its back faces, seen through the cut, such as
// the top of the sand poured so far) is _SectionColor. Both are broken into grains
// (Common/Grain.glsl), so the sand reads as sand rather than as a flat colour.
#include "Common/Frame.glsl"
#include "Common/Lighting.glsl"
#include "Common/CrossSection.glsl"
#include "Common/Grain.glsl"

in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
uniform vec4 _SectionColor;
uniform float _GrainsPerUnit;

out vec4 o_Color;

void main() {
    if (SectionCutsAway(v_WorldPos)) discard;
    float grain = SandGrain(v_WorldPos, _GrainsPerUnit);
    if (!gl_FrontFacing) {
        o_Color = vec4(_SectionColor.rgb * grain, 1.0);
        return;
    }
    vec4 albedo = texture(_MainTex, v_UV) * _Color;
    vec3 lit = Lighting(albedo.rgb * grain, normalize(v_Normal), v_WorldPos, _Glossiness);
    o_Color = vec4(lit + _EmissionColor.rgb * grain, albedo.a);
}
