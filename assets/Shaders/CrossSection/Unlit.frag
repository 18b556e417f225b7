// Unlit cross-section surface: main colour times main texture times the vertex colour on what
// the clipping keeps, the inside of the kept part (seen through the cut) flat in _SectionColor.
#include "Common/Frame.glsl"
#include "Common/CrossSection.glsl"

in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _SectionColor;

out vec4 o_Color;

void main() {
    if (SectionCutsAway(v_WorldPos)) discard;
    if (!gl_FrontFacing) {
        o_Color = vec4(_SectionColor.rgb, 1.0);
        return;
    }
    o_Color = texture(_MainTex, v_UV) * _Color * v_Color;
}
