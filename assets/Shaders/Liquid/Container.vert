// The layered liquid's stand-in geometry: the unit cube of the container's space (-0.5..0.5
// on each axis), placed by wb_ObjectToWorld over the container; the fragment stage traces
// the liquid inside it.
#include "Common/Frame.glsl"
layout(location = 0) in vec3 a_Position;

uniform mat4 wb_ObjectToWorld;

out vec3 v_WorldPos;

void main() {
    vec4 world = wb_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    gl_Position = wb_MatrixVP * world;
}
