// One of the frame block's values as the colour, chosen by _Show, so that a test can see
// each arrive where the renderer puts it.
#include "Common/Frame.glsl"
uniform int _Show;
out vec4 o_Color;
void main() {
    vec3 c = vec3(0.0);
    if (_Show == 0) c = wb_AmbientColor;
    if (_Show == 1) c = wb_LightColor;
    if (_Show == 2) c = wb_LightDirection * 0.5 + 0.5;
    if (_Show == 3) c = wb_CameraPosition * 0.1 + 0.5;
    if (_Show == 4) c = fract(vec3(wb_Time.x, wb_Time.y, wb_Time.w));
    if (_Show == 5)
        c = vec3(float(wb_PointLightCount) / 4.0, wb_PointLightColor[1].g,
                 wb_PointLightPosition[1].w / 10.0);
    if (_Show == 6) c = wb_ScreenParams.xyz / vec3(128.0, 128.0, 2.0);
    if (_Show == 7) c = wb_GradientTop.rgb * 0.5 + wb_GradientBottom.rgb * 0.5;
    if (_Show == 8) c = vec3(wb_MatrixP[1][1] * 0.25, 0.0, 0.0);
    if (_Show == 9) c = vec3(_Radius, float(_centerCount) / 4.0, _Radiuses[63]);
    if (_Show == 10) c = _centerPoints[63].xyz + _SectionPlane2.xyz;
    o_Color = vec4(c, 1.0);
}
