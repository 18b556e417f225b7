// Particle colour from the material's main colour and its emission colour: a stream of
// sand takes the colour poured through either (the darker of the two per channel, so white
// in one leaves the other as it is), times the particle's colour, with the texture's alpha
// (a soft dot by default). Alpha blended, so light colours do not wash out to white.
#include "Common/Frame.glsl"
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    vec4 tex = texture(_MainTex, v_UV);
    vec3 rgb = min(_Color.rgb, _EmissionColor.rgb) * v_Color.rgb;
    o_Color = vec4(rgb, _Color.a * v_Color.a * tex.a);
}
