// Colour from global properties: entry _Index of the 64-entry vector array _Palette, and the
// global float array _Weights scales it; without USE_ARRAY the global colour _Fallback.
#include "Common/Frame.glsl"
uniform vec4 _Palette[64];
uniform float _Weights[64];
uniform int _Index;
uniform vec4 _Fallback;
out vec4 o_Color;
void main() {
#ifdef USE_ARRAY
    o_Color = vec4(_Palette[_Index].rgb * _Weights[_Index], 1.0);
#else
    o_Color = _Fallback;
#endif
}
