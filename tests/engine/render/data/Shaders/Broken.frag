// Does not compile: the renderer must log it once and draw in the error colour.
#include "Common/Frame.glsl"
out vec4 o_Color;
void main() { o_Color = vec4(undefinedThing, 1.0); }
