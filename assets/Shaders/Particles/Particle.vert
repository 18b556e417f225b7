// Particle quads come in world space with their colour and a 0..1 uv across the quad.
#include "Common/Frame.glsl"
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;


out vec2 v_UV;
out vec4 v_Color;

void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = wb_MatrixVP * vec4(a_Position, 1.0);
}
