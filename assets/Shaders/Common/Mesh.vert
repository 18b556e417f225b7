// The common vertex stage of mesh shaders: world and object position, normal, tiled uv,
// colour.
#include "Common/Frame.glsl"
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;

uniform mat4 wb_ObjectToWorld;
uniform mat3 wb_NormalToWorld;
uniform vec4 _MainTex_ST;

out vec3 v_WorldPos;
out vec3 v_ObjectPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;

void main() {
    vec4 world = wb_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_ObjectPos = a_Position;
    v_Normal = wb_NormalToWorld * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = wb_MatrixVP * world;
}
