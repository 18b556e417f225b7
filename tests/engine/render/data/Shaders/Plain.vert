// Position only, for the test shaders.
#include "Common/Frame.glsl"
layout(location = 0) in vec3 a_Position;
uniform mat4 wb_ObjectToWorld;
void main() { gl_Position = wb_MatrixVP * (wb_ObjectToWorld * vec4(a_Position, 1.0)); }
