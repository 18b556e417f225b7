// Glass of a sand bottle: where the mask _SecondTexture is white the glass shows sand in the
// colour of _ThirdTexture at the same place, elsewhere the tinted glass (_Color, its alpha
// the glass's opacity) with a brighter rim. _Ray 2 adds the final show's shine: the whole
// bottle brightens and a band of light sweeps up it.
#include "Common/Sand.glsl"

in vec3 v_WorldPos;
in vec3 v_ObjectPos;
in vec3 v_Normal;
in vec2 v_UV;

uniform vec3 wb_CameraPosition;
uniform vec4 wb_Time;
uniform vec4 _Color;
uniform sampler2D _SecondTexture;
uniform sampler2D _ThirdTexture;
uniform int _Ray;

out vec4 o_Color;

void main() {
    vec2 uv = SandUV(v_UV, v_ObjectPos);
    float sand = texture(_SecondTexture, uv).r;
    vec3 sandColor = texture(_ThirdTexture, uv).rgb;
    vec3 n = normalize(v_Normal);
    vec3 toEye = normalize(wb_CameraPosition - v_WorldPos);
    float rim = pow(1.0 - abs(dot(n, toEye)), 3.0);
    vec4 glass = vec4(_Color.rgb + vec3(rim * 0.5), clamp(_Color.a + rim * 0.4, 0.0, 1.0));
    vec4 c = mix(glass, vec4(sandColor * (0.9 + 0.1 * rim), 1.0), sand);
    if (_Ray == 2) {
        float sweep = fract(wb_Time.y * 0.5);
        float band = 1.0 - smoothstep(0.0, 0.12, abs(fract(uv.y) - sweep));
        c.rgb += vec3(0.3) + vec3(0.5, 0.45, 0.3) * band + vec3(rim * 0.4);
        c.a = clamp(c.a + 0.25, 0.0, 1.0);
    }
    o_Color = c;
}
