/*
 * Holds the surface's size and density in the current engine context; the setters replace unusable
 * values, so the getters return sizes of at least 1 and positive densities.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/EngineContext.h"

namespace wb {
namespace {
struct Surface : ContextState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    float pixelsPerPoint = 1;
};
Surface& S() {
    return EngineContext::Current().Get<Surface>();
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}

void Screen::SetSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    // A zero, negative or NaN density fails the test and falls back to 96.
    S().dpi = dpi > 0 ? dpi : kDefaultDpi;
}

float Screen::pixelsPerPoint() {
    return S().pixelsPerPoint;
}

void Screen::SetPixelsPerPoint(float scale) {
    S().pixelsPerPoint = scale > 0 ? scale : 1;
}

}  // namespace wb
