// The one small interface between the engine and the machine it runs on. Each target has
// one back end behind it, chosen by CMake: desktop (an SDL2 window with its events and
// sound), headless (EGL without a window, no device input, a silent sound sink) and web
// (an HTML canvas with WebGL 2, pointer, touch and key events, Web Audio). Nothing above
// engine/platform names SDL, EGL or Emscripten.
//
//   PlatformOptions o;                    // o.headless = true for offscreen drawing
//   auto platform = CreatePlatform(o, &error);
//   platform->PumpEvents();               // once per frame: feeds engine/input
//   if (platform->QuitRequested()) ...    // the window was closed
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/GlContext.h"

namespace wb {

struct PlatformOptions {
    std::string title = "wishbottle";
    int width = 720;  // the window's size in points, or the headless target's in pixels
    int height = 1280;
    bool vsync = true;
    bool headless = false;  // no window even where one could be opened
    bool gles = false;      // headless: an OpenGL ES 3.0 context, as phones and browsers have
    bool drawing = true;    // false: no GL context at all (--no-render)
};

// The drawing surface: its size in pixels and how many pixels make one point (CSS pixel,
// window unit) of the pointer.
struct Surface {
    int width = 0;
    int height = 0;
    float pixelRatio = 1;
};

class Platform {
public:
    virtual ~Platform() = default;
    // "desktop", "headless" or "web".
    virtual const char* Name() const = 0;
    // The GL context to draw with (current after creation); nullptr without drawing.
    virtual GlContext* Gl() = 0;
    // Also keeps Screen's size, pixel ratio and dpi up to date.
    virtual Surface CurrentSurface() = 0;
    // Hands every pending device event to engine/input (through the same queue as
    // InputInjector), in order. Nothing for headless.
    virtual void PumpEvents() = 0;
    // The person closed the window (or the page asked to stop).
    virtual bool QuitRequested() const = 0;
    // The sound output at `sampleRate`, or nullptr (after one log line) when there is none.
    virtual std::unique_ptr<AudioOutput> OpenAudio(int sampleRate) = 0;
    // Frames should follow the wall clock (a window or a page people watch), not a virtual
    // clock of fixed frame length (headless runs, reproducible).
    virtual bool RealTime() const = 0;
    // Hands a file the program wrote for the person to them where files do not stay on a
    // disk of theirs: the browser offers it as a download (or a share sheet) and the copy in
    // the page's memory is removed. Elsewhere the file stays where it is; returns false.
    virtual bool OfferFile(const std::string& /*path*/) { return false; }
};

// The back end of this build. Desktop: a window, or headless drawing when asked, when there
// is no display or when the window cannot be opened. nullptr with *error naming what is
// missing when there is no way to draw at all.
std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string* error);

// The platform the program runs on (kept by the current engine context), for engine parts
// that need it after start-up (the renderer's pictures offered as downloads); nullptr in
// tests that made none.
Platform* CurrentPlatform();
void SetCurrentPlatform(Platform* platform);

}  // namespace wb
