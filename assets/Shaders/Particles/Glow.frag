// A glowing particle: the core takes "_InnerColor", the rim "_TintColor", both times the
// particle's colour; it fades out towards the edge of the soft dot.
#include "Common/Frame.glsl"
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _InnerColor;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    float a = texture(_MainTex, v_UV).a;
    vec4 c = mix(_TintColor, _InnerColor, smoothstep(0.2, 0.8, a));
    o_Color = vec4(c.rgb * v_Color.rgb, c.a * v_Color.a * a);
}
