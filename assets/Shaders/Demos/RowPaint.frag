// The side scene's painted canvas, unlit: the colour texture _ThirdTexture where the mask
// _SecondTexture is white (painted), the canvas _MainTex elsewhere.
#include "Common/Frame.glsl"
in vec2 v_UV;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _SecondTexture;
uniform sampler2D _ThirdTexture;

out vec4 o_Color;

void main() {
    float painted = step(0.5, texture(_SecondTexture, v_UV).r);
    vec4 c = mix(texture(_MainTex, v_UV), texture(_ThirdTexture, v_UV), painted);
    o_Color = vec4(c.rgb * _Color.rgb, 1.0);
}
