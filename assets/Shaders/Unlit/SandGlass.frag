// Glass of a sand bottle: where the mask _SecondTexture is white the glass shows sand in the
// colour of _ThirdTexture at the same place, in grains (Common/Grain.glsl) and with the
// edges between layers gently waved as poured sand settles, elsewhere the tinted glass
// (_Color, its alpha the glass's opacity) with a brighter rim. _Ray 2 adds the final show's
// shine: the bottle brightens, and a band of light sweeps up it.
#include "Common/Frame.glsl"
#include "Common/Grain.glsl"
#include "Common/Sand.glsl"

in vec3 v_WorldPos;
in vec3 v_ObjectPos;
in vec3 v_Normal;
in vec2 v_UV;

uniform vec4 _Color;
uniform sampler2D _SecondTexture;
uniform sampler2D _ThirdTexture;
uniform int _Ray;

out vec4 o_Color;

void main() {
    vec2 uv = SandUV(v_UV, v_ObjectPos);
    float wall = smoothstep(0.15, 0.4, v_ObjectPos.y);  // the floor keeps straight rows
    uv.y += wall * (0.005 * sin(v_UV.x * 18.849556) + 0.003 * sin(v_UV.x * 43.982297 + 1.3));
    float sand = texture(_SecondTexture, uv).r;
    vec3 sandColor = texture(_ThirdTexture, uv).rgb;
    vec3 n = normalize(v_Normal);
    vec3 toEye = normalize(wb_CameraPosition - v_WorldPos);
    float rim = pow(1.0 - abs(dot(n, toEye)), 3.0);
    vec4 glass = vec4(_Color.rgb + vec3(rim * 0.5), clamp(_Color.a + rim * 0.4, 0.0, 1.0));
    float grain = SandGrain(v_ObjectPos, 38.0);
    vec4 c = mix(glass, vec4(sandColor * grain * (0.9 + 0.1 * rim), 1.0), sand);
    if (_Ray == 2) {
        // The shine brightens the bottle, brightens its rim and sweeps a band of light up it,
        // and leaves the clear glass as see-through as it was (the band aside), so a liquid
        // behind it keeps its poured colours.
        float sweep = fract(wb_Time.y * 0.5);
        float band = 1.0 - smoothstep(0.0, 0.12, abs(fract(uv.y) - sweep));
        c.rgb = c.rgb * 1.08 + vec3(0.06) + vec3(0.5, 0.42, 0.2) * band + vec3(rim * 0.35);
        c.a = clamp(c.a + 0.25 * band * (1.0 - sand), 0.0, 1.0);
    }
    o_Color = c;
}
