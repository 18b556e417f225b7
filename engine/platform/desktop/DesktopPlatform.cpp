/*
 * Opens the window and turns SDL's event queue into engine input. Pointer positions are converted
 * with the stored surface_, so Create fills it before any event is pumped.
 */
#include "engine/platform/desktop/DesktopPlatform.h"

#include <SDL.h>

#include "engine/platform/desktop/SdlAudioOutput.h"
#include "engine/platform/desktop/SdlInput.h"

namespace wb {

std::unique_ptr<DesktopPlatform> DesktopPlatform::Create(const PlatformOptions& o,
                                                         std::string* error) {
    WindowOptions w{o.title, o.width, o.height, o.vsync};
    auto window = SdlWindow::Create(w, error);
    // SdlWindow::Create has already written the reason to error.
    if (!window) return nullptr;
    std::unique_ptr<DesktopPlatform> p(new DesktopPlatform());
    p->window_ = std::move(window);
    p->CurrentSurface();
    return p;
}

void DesktopPlatform::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        // Refreshed in the middle of the queue, so input that follows a resize is converted with
        // the new size.
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            CurrentSurface();
        QueueSdlInput(e, surface_, fingers_);
    }
}

std::unique_ptr<AudioOutput> DesktopPlatform::OpenAudio(int sampleRate) {
    return SdlAudioOutput::Open(sampleRate);
}

}  // namespace wb
