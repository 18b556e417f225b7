// The hatched cube of the cube section demo: only its far faces are drawn (culling the near
// ones), and of those only diagonal lines in world space, so that over a cube-shaped hole
// the hatching lies on the hole's walls and floor, where the model was cut.
#include "Common/Frame.glsl"
in vec3 v_WorldPos;

uniform vec4 _Color;
uniform float _LinesPerUnit;
uniform float _LineWidth;

out vec4 o_Color;

void main() {
    float s = fract((v_WorldPos.x + v_WorldPos.y + v_WorldPos.z) * _LinesPerUnit);
    if (s > _LineWidth) discard;
    o_Color = _Color;
}
