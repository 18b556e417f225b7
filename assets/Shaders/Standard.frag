// Lit surface: main colour times main texture, lit by the scene's lights, plus emission.
#include "Common/Frame.glsl"
#include "Common/Lighting.glsl"

in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _Glossiness;

out vec4 o_Color;

void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color;
    vec3 n = normalize(v_Normal);
    vec3 lit = Lighting(albedo.rgb, n, v_WorldPos, _Glossiness);
    o_Color = vec4(lit + _EmissionColor.rgb, albedo.a);
}
