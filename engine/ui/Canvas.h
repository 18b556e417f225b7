// A screen-space canvas drawn over the 3D view, and its scaler.
//
// CanvasScaler modes (uiScaleMode):
//   0 ConstantPixelSize      one canvas unit is `scaleFactor` pixels
//   1 ScaleWithScreenSize    the reference resolution is fitted to the screen, blending
//                            between matching its width (match 0) and its height (match 1)
//                            in log space
//   2 ConstantPhysicalSize   one canvas unit is a physical size (points by default) at the
//                            screen's dpi (or the fallback dpi when unknown)
#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Rect.h"

namespace wb {

class CanvasScaler;
class Graphic;

class Canvas : public Component {
public:
    int sortingOrder = 0;  // higher draws on top and takes the pointer first

    // Canvas units to pixels: the scaler's factor, or 1 without a scaler.
    float scaleFactor() const;
    // The whole canvas in canvas units (the screen divided by the scale factor).
    Rect rect() const;
    // Active canvases, lowest sorting order first (creation order among equals).
    static std::vector<Canvas*> ActiveCanvases();
    // This canvas's active, enabled graphics in drawing order: its objects depth first, an
    // object's own graphics before its children's. A nested canvas draws its objects itself.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    static void Reflect(ComponentTypeBuilder<Canvas>& type);
};

class CanvasScaler : public Component {
public:
    enum Mode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    int uiScaleMode = ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;
    // Physical mode: canvas units per inch (72 = points) and dpi when the screen's is unknown.
    float unitsPerInch = 72;
    float fallbackScreenDPI = 96;

    // Scale factor for a screen of that size and dpi (dpi <= 0: unknown).
    float ComputeScaleFactor(float screenWidth, float screenHeight, float dpi) const;
    float CurrentScaleFactor() const;

    static void Reflect(ComponentTypeBuilder<CanvasScaler>& type);
};

}  // namespace wb
