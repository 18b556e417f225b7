// Lit cross-section surface: the Standard look (main colour times main texture times the
// vertex colour, white for a mesh without colours) on what the clipping keeps. The inside of
// the kept part (its back faces, seen through the cut) is drawn flat in _SectionColor, so a
// cut closed mesh looks like a solid with a cap on the cut.
#include "Common/Frame.glsl"
#include "Common/Lighting.glsl"
#include "Common/CrossSection.glsl"

in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
uniform vec4 _SectionColor;

out vec4 o_Color;

void main() {
    if (SectionCutsAway(v_WorldPos)) discard;
    if (!gl_FrontFacing) {
        o_Color = vec4(_SectionColor.rgb, 1.0);
        return;
    }
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 lit = Lighting(albedo.rgb, normalize(v_Normal), v_WorldPos, _Glossiness);
    o_Color = vec4(lit + _EmissionColor.rgb, albedo.a);
}
