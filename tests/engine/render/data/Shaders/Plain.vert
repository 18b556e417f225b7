// Position only, for the test shaders.
layout(location = 0) in vec3 a_Position;
uniform mat4 wb_ObjectToWorld;
uniform mat4 wb_MatrixVP;
void main() { gl_Position = wb_MatrixVP * (wb_ObjectToWorld * vec4(a_Position, 1.0)); }
