// A twinkling star particle: the four-pointed star of _MainTex in _TintColor times the
// particle's colour, white-hot towards its centre. Alpha blended, so gold stays gold on a
// light sky.
#include "Common/Frame.glsl"
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _TintColor;
uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    float a = texture(_MainTex, v_UV).a;
    vec3 rgb = mix(_TintColor.rgb * v_Color.rgb, vec3(1.0), smoothstep(0.55, 0.95, a));
    o_Color = vec4(rgb, _TintColor.a * v_Color.a * a);
}
