// The frame's values in one uniform block that every shader declares (each stage includes
// this file first): the renderer fills it once per frame and every draw of the frame reads
// the same buffer. std140 layout, mirrored by the renderer (engine/render/gl/GlUniformBlocks.h,
// FrameValues), which refuses a program whose "wb_" members sit elsewhere: keep these in
// this order, wb_MatrixVP first, and add new ones after wb_GradientBottom only.
//
// The members after them are global shader properties of those names (Shader::SetGlobal...,
// zero while unset): the properties that only globals set, sent once per frame rather than
// with every material. A material's own value of such a name is not used.
layout(std140) uniform wb_Frame {
    mat4 wb_MatrixVP;  // world to GL clip space
    mat4 wb_MatrixV;   // world to GL eye space
    mat4 wb_MatrixP;
    vec4 wb_Time;          // (t / 20, t, 2t, 3t), t = game seconds
    vec4 wb_ScreenParams;  // (width, height, 1 + 1 / width, 1 + 1 / height)
    vec3 wb_CameraPosition;
    int wb_PointLightCount;
    vec3 wb_LightDirection;  // towards the directional light
    vec3 wb_LightColor;      // colour times intensity; zero without a light
    vec3 wb_AmbientColor;
    vec4 wb_PointLightPosition[4];  // xyz, range
    vec4 wb_PointLightColor[4];     // colour times intensity
    vec4 wb_GradientTop;            // the background gradient
    vec4 wb_GradientBottom;

    // The cross-section family's clipping placements (Common/CrossSection.glsl).
    vec4 _SectionCentre;
    vec4 _SectionScale;
    vec4 _SectionDirX;
    vec4 _SectionDirY;
    vec4 _SectionDirZ;
    vec4 _SectionPoint;
    vec4 _SectionPlane;
    vec4 _SectionPlane2;
    float _Radius;
    int _tubeCount;
    int _centerCount;
    vec4 _centerPoints[64];
    vec4 _AxisDirs[64];
    float _Radiuses[64];
};
