// Particle colour: twice the tint colour times the particle's colour times the texture (a
// soft dot by default), so the default grey tint leaves the particle's colour as it is.
#include "Common/Frame.glsl"
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _TintColor;
uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    o_Color = 2.0 * _TintColor * v_Color * texture(_MainTex, v_UV);
}
