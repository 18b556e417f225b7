// A drop of a splash: a soft dot in "_InnerColor" times the particle's colour, its rim
// lightened towards "_TintColor". Alpha blended, so the splash keeps the colour of what
// burst even on a light background.
#include "Common/Frame.glsl"
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _InnerColor;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    float a = texture(_MainTex, v_UV).a;
    vec3 rim = mix(_InnerColor.rgb, _TintColor.rgb, _TintColor.a);
    vec3 rgb = mix(rim, _InnerColor.rgb, smoothstep(0.3, 0.8, a)) * v_Color.rgb;
    o_Color = vec4(rgb, v_Color.a * smoothstep(0.05, 0.5, a));
}
