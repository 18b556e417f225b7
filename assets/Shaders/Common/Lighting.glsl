// One directional light, ambient and up to four point lights; Lambert diffuse with a
// Blinn-Phong highlight whose sharpness grows with `gloss` (0..1). The lights and the camera
// come from the frame block.
#include "Common/Frame.glsl"

vec3 ShadeOneLight(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 color, float gloss) {
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), exp2(gloss * 10.0 + 1.0)) * gloss : 0.0;
    return color * (albedo * diffuse + vec3(specular * 0.5));
}

vec3 Lighting(vec3 albedo, vec3 n, vec3 worldPos, float gloss) {
    vec3 v = normalize(wb_CameraPosition - worldPos);
    vec3 c = albedo * wb_AmbientColor;
    c += ShadeOneLight(albedo, n, v, normalize(wb_LightDirection), wb_LightColor, gloss);
    for (int i = 0; i < 4; ++i) {
        if (i >= wb_PointLightCount) break;
        vec3 d = wb_PointLightPosition[i].xyz - worldPos;
        float dist = length(d);
        float fade = clamp(1.0 - dist / wb_PointLightPosition[i].w, 0.0, 1.0);
        c += ShadeOneLight(albedo, n, v, d / max(dist, 1e-4), wb_PointLightColor[i].rgb * fade * fade, gloss);
    }
    return c;
}
