// The desktop window: SDL2 with an OpenGL 3.3 core context, resizable, high-DPI aware,
// vsync on. It keeps Screen's size at the window's drawable size in pixels (and Screen's
// dpi at the display's), and hands every event to the SdlEvents listeners.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/GlContext.h"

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

    // Handles every pending event (size changes update Screen) and passes each to the
    // listeners. Returns false once the window has been asked to close.
    bool PumpEvents();
    bool closeRequested() const { return closeRequested_; }

private:
    SdlWindow() = default;
    void UpdateScreen();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool closeRequested_ = false;
};

}  // namespace wb
