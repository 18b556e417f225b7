// Sparkles over the painted sand: four-pointed stars (_SparkleTex, tiled by _SparkleTex_ST
// over the mesh's uv) that twinkle one by one, shown only where the sand mask _MainTexture
// is white (placed on the surface as the glass places it, see Common/Sand.glsl). Drawn
// additively in _Color; where there is no sand it adds nothing.
#include "Common/Sand.glsl"

in vec3 v_ObjectPos;
in vec2 v_UV;

uniform vec4 wb_Time;
uniform vec4 _Color;
uniform sampler2D _MainTexture;
uniform sampler2D _SparkleTex;
uniform vec4 _SparkleTex_ST;

out vec4 o_Color;

float CellHash(vec2 cell) {
    return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    float sand = texture(_MainTexture, SandUV(v_UV, v_ObjectPos)).r;
    vec2 tiled = v_UV * _SparkleTex_ST.xy + _SparkleTex_ST.zw;
    float star = texture(_SparkleTex, fract(tiled)).a;  // the built-in star does not repeat
    float phase = CellHash(floor(tiled)) * 6.2831853;
    float twinkle = 0.5 + 0.5 * sin(wb_Time.y * 3.0 + phase);
    o_Color = vec4(_Color.rgb, _Color.a * star * twinkle * sand);
}
