// Handles of the manipulator gizmo: the main colour, shaded by how squarely the surface
// faces the eye, so that arrows, rings and the sphere read as solids under any light.
#include "Common/Frame.glsl"
in vec3 v_WorldPos;
in vec3 v_Normal;

uniform vec4 _Color;

out vec4 o_Color;

void main() {
    vec3 n = normalize(v_Normal);
    vec3 v = normalize(wb_CameraPosition - v_WorldPos);
    float facing = abs(dot(n, v));
    o_Color = vec4(_Color.rgb * (0.6 + 0.4 * facing), _Color.a);
}
