// The layered liquid's stand-in geometry: the unit cube (-0.5..0.5 on each axis) made the box
// the renderer draws in the container's space (the whole container, or only what the liquid
// can fill); the fragment stage traces the liquid inside it from its container-space point.
#include "Common/Frame.glsl"
#include "Liquid/LiquidBlock.glsl"
layout(location = 0) in vec3 a_Position;

out vec3 v_ContainerPos;
out vec2 v_ClipZW;

void main() {
    v_ContainerPos = wb_LiquidBoxCentre.xyz + a_Position * wb_LiquidBoxSize.xyz;
    gl_Position = wb_LiquidContainerToClip * vec4(v_ContainerPos, 1.0);
    v_ClipZW = gl_Position.zw;
}
