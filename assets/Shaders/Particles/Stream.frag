// A poured stream's particle: the tint is the colour poured, drawn as it is (times the
// particle's own colour and the texture's soft dot), so an orange pour shows orange and a
// yellow one yellow. The other particle shaders double their tint (a grey 0.5 tint leaves a
// particle's colour as it is); a stream is tinted with the poured colour itself.
#include "Common/Frame.glsl"
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _TintColor;
uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    o_Color = _TintColor * v_Color * texture(_MainTex, v_UV);
}
