// Declares a frame value as a plain uniform instead of including Common/Frame.glsl: the
// renderer would never set it, so it must refuse the shader.
layout(location = 0) in vec3 a_Position;
uniform mat4 wb_ObjectToWorld;
uniform mat4 wb_MatrixVP;
void main() { gl_Position = wb_MatrixVP * (wb_ObjectToWorld * vec4(a_Position, 1.0)); }
