// The sun shine of the final show, drawn on a quad: _RayCount broad rays and as many thin
// ones between them, turning slowly about the quad's centre (_RaySpeed radians a second, the
// thin ones the other way), over a soft round glow. Both take _Color and fade out towards
// the quad's edge, so the quad itself never shows. _RayStrength 0 leaves only the glow.
#include "Common/Frame.glsl"
in vec2 v_UV;

uniform vec4 _Color;
uniform float _RayCount;
uniform float _RaySpeed;
uniform float _RayStrength;
uniform float _GlowStrength;

out vec4 o_Color;

void main() {
    vec2 p = v_UV * 2.0 - 1.0;
    float r = length(p);
    float a = atan(p.y, p.x);
    float turn = wb_Time.y * _RaySpeed;
    float broad = pow(0.5 + 0.5 * cos(a * _RayCount + turn), 4.0);
    float thin = pow(0.5 + 0.5 * cos(a * _RayCount + 3.14159 - turn * 0.7), 24.0);
    float rays = (broad * 0.75 + thin * 0.5) * (1.0 - smoothstep(0.1, 1.0, r));
    float glow = exp(-r * r * 6.0);
    float k = clamp(_RayStrength * rays + _GlowStrength * glow, 0.0, 1.0);
    vec3 rgb = mix(_Color.rgb, vec3(1.0, 1.0, 0.92), glow * 0.7);
    o_Color = vec4(rgb, _Color.a * k * (1.0 - smoothstep(0.9, 1.0, r)));
}
