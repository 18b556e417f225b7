// Unlit surface: main colour times main texture (times vertex colour with VERTEX_COLOR).
#include "Common/Frame.glsl"
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color;
#ifdef VERTEX_COLOR
    c *= v_Color;
#endif
    o_Color = c;
}
