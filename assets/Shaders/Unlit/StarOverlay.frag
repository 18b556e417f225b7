// Sparkles over the painted sand: four-pointed stars (_SparkleTex) scattered over the mesh's
// uv, tiled into cells by _SparkleTex_ST. Only about one cell in three holds a star, at a
// random place in its cell and of a random size; each lights up now and then at its own
// pace and stays dark in between. Shown only where the sand mask _MainTexture is white
// (placed on the surface as the glass places it, see Common/Sand.glsl). Drawn additively in
// _Color; where there is no sand it adds nothing.
#include "Common/Frame.glsl"
#include "Common/Sand.glsl"

in vec3 v_ObjectPos;
in vec2 v_UV;

uniform vec4 _Color;
uniform sampler2D _MainTexture;
uniform sampler2D _SparkleTex;
uniform vec4 _SparkleTex_ST;

out vec4 o_Color;

float CellHash(vec2 cell, float salt) {
    return fract(sin(dot(cell + salt, vec2(12.9898, 78.233))) * 43758.5453);
}

// The star of one cell at `local` (0..1 across the cell), or 0 where the cell has none.
float CellStar(vec2 cell, vec2 local) {
    if (CellHash(cell, 0.0) > 0.35) return 0.0;
    vec2 centre = 0.3 + 0.4 * vec2(CellHash(cell, 1.7), CellHash(cell, 3.1));
    float size = 0.3 + 0.3 * CellHash(cell, 5.3);
    vec2 st = (local - centre) / size + 0.5;
    if (any(lessThan(st, vec2(0.0))) || any(greaterThan(st, vec2(1.0)))) return 0.0;
    float pace = 1.2 + 2.0 * CellHash(cell, 7.9);
    float phase = CellHash(cell, 9.4) * 6.2831853;
    float twinkle = pow(max(sin(wb_Time.y * pace + phase), 0.0), 3.0);
    return texture(_SparkleTex, st).a * twinkle;
}

void main() {
    float sand = texture(_MainTexture, SandUV(v_UV, v_ObjectPos)).r;
    vec2 tiled = v_UV * _SparkleTex_ST.xy + _SparkleTex_ST.zw;
    float star = CellStar(floor(tiled), fract(tiled));
    o_Color = vec4(_Color.rgb, _Color.a * star * sand);
}
