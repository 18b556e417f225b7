// The desktop window: SDL2 with an OpenGL 3.3 core context, resizable, high-DPI aware,
// vsync on. It keeps Screen's size at the window's drawable size in pixels (and Screen's
// dpi at the display's). The desktop platform pumps its events.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/GlContext.h"
#include "engine/platform/Platform.h"

struct SDL_Window;

namespace wb {

struct WindowOptions {
    std::string title = "wishbottle";
    int width = 720;  // portrait by default
    int height = 1280;
    bool vsync = true;
};

class SdlWindow : public GlContext {
public:
    // nullptr with *error naming what failed (no display, no GL 3.3 core).
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string* error);
    ~SdlWindow() override;

    const char* Kind() const override { return "SDL window"; }
    bool MakeCurrent() override;
    bool HasDefaultFramebuffer() const override { return true; }
    void DrawableSize(int& width, int& height) const override;
    void Present() override;

    // The drawable size in pixels and pixels per window unit; updates Screen.
    Surface UpdateScreen();

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace wb
