/*
 * Opens an SDL window with its GL context and reports its size to Screen. Create goes from video
 * subsystem to window to context; the destructor undoes this in reverse and skips a null window or
 * context, so it also cleans up after a Create that stopped halfway.
 */
#include "engine/platform/desktop/SdlWindow.h"

#include <SDL.h>

#include "engine/core/Screen.h"

namespace wb {

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& o, std::string* error) {
    // The message is built before the return destroys w, whose destructor makes further SDL calls.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // SDL reads this hint while it initialises, so it has to come before SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // StopSignals has them
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display for a window (SDL video)");
    // SDL uses these attributes when it creates the window and context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(
        o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return fail("cannot open a window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("no OpenGL 3.3 core context for the window");
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    w->UpdateScreen();
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Other subsystems, such as audio, may still be in use; then SDL stays up.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the last SDL user: let go of D-Bus
}

bool SdlWindow::MakeCurrent() {
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

Surface SdlWindow::UpdateScreen() {
    Surface s;
    DrawableSize(s.width, s.height);
    Screen::SetSize(s.width, s.height);
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    // A drawable 1440 pixels wide in a window of 720 units gives 2; at a window width of 0 the
    // ratio stays 1.
    if (pointsW > 0) s.pixelRatio = float(s.width) / float(pointsW);
    Screen::SetPixelsPerPoint(s.pixelRatio);
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // When SDL cannot tell the dpi, Screen's value is left as it was.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
    return s;
}

}  // namespace wb
