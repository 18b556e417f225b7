// Size and pixel density of the drawing surface. The platform sets them when the window or
// the offscreen target is made or resized; everything else reads them. Before that the
// surface is the portrait default of 720 x 1280 pixels. Kept by the current engine context.
#pragma once

namespace wb {

class Screen {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;
    static constexpr float kDefaultDpi = 96.0f;

    static int width();
    static int height();
    static float dpi();
    // Drawable pixels per window point (2 on a high-DPI display); pointer positions that
    // come in window points are multiplied by it to become pixels.
    static float pixelsPerPoint();

    // Called by the platform (and tests); sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetPixelsPerPoint(float scale);
};

}  // namespace wb
