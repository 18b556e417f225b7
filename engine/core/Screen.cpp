#include "engine/core/Screen.h"

#include <algorithm>

namespace wb {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = Screen::kDefaultDpi;
float g_pixelsPerPoint = 1;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::dpi() {
    return g_dpi;
}

void Screen::SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    g_dpi = dpi > 0 ? dpi : kDefaultDpi;
}

float Screen::pixelsPerPoint() {
    return g_pixelsPerPoint;
}

void Screen::SetPixelsPerPoint(float scale) {
    g_pixelsPerPoint = scale > 0 ? scale : 1;
}

void Screen::Reset() {
    g_pixelsPerPoint = 1;
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_dpi = kDefaultDpi;
}

}  // namespace wb
