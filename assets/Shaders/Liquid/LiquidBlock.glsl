// The layered liquid's values, one range of a buffer per volume drawn (std140, mirrored by
// the renderer's LiquidValues in engine/render/gl/GlUniformBlocks.h: keep the order).
layout(std140) uniform wb_Liquid {
    mat4 wb_LiquidWorldToContainer;
    vec4 wb_LiquidBandColor[16];
    vec4 wb_LiquidBandLook[16];  // murkiness, bubbles opacity
    float wb_LiquidBandTop[16];  // far above past the last boundary
    float wb_LiquidProfile[16];  // inner radius at the centres of 16 height slices
    vec4 wb_LiquidLightPosition[4];  // container space, 1 / range
    vec4 wb_LiquidLightColor[4];     // colour times intensity
    vec4 wb_LiquidFoamColor;
    vec4 wb_LiquidBubbles;       // amount, scale, smallest and largest radius in cells
    vec3 wb_LiquidBubbleMotion;  // vertical speed, brightness, seed
    float wb_LiquidDither;
    vec2 wb_LiquidScattering;  // amount, intensity
    float wb_LiquidInner;
    float wb_LiquidLevelY;
    float wb_LiquidSmoothing;
    float wb_LiquidFoamThickness;
    int wb_LiquidShape;  // 0 sphere, 1 cylinder, 2 cube
    int wb_LiquidGlass;
    int wb_LiquidBandCount;
    int wb_LiquidSmoke;
    int wb_LiquidLightCount;
    int wb_LiquidProfiled;
    mat4 wb_LiquidContainerToClip;
    vec4 wb_LiquidEye;        // the camera in container space
    vec4 wb_LiquidEyeClip;    // the camera through wb_LiquidContainerToClip
    vec4 wb_LiquidBoxCentre;  // the box drawn, in container space
    vec4 wb_LiquidBoxSize;
};
