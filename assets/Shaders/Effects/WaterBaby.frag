// A water baby: a soft, glossy ball of jelly in _EmissionColor (times _Color). Wrapped
// diffuse light keeps its shadow side soft, a lighter rim makes it look filled with water,
// and a small sharp highlight makes it shine.
#include "Common/Frame.glsl"

in vec3 v_WorldPos;
in vec3 v_Normal;

uniform vec4 _Color;
uniform vec4 _EmissionColor;

out vec4 o_Color;

void main() {
    vec3 n = normalize(v_Normal);
    vec3 v = normalize(wb_CameraPosition - v_WorldPos);
    vec3 l = normalize(wb_LightDirection);
    vec3 base = _EmissionColor.rgb * _Color.rgb;
    float wrapped = max(dot(n, l), 0.0) * 0.5 + 0.5;
    vec3 c = base * (0.5 + 0.55 * wrapped);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 2.5);
    c = mix(c, mix(base, vec3(1.0), 0.6), rim * 0.75);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 90.0);
    c += vec3(highlight * 1.1);
    o_Color = vec4(c, 1.0);
}
