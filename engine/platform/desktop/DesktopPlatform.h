// The desktop back end: an SDL2 window with its OpenGL 3.3 core context, SDL's events
// turned into engine input, SDL's audio device, and the wall clock.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/FingerNumbers.h"
#include "engine/platform/Platform.h"
#include "engine/platform/desktop/SdlWindow.h"

namespace wb {

class DesktopPlatform : public Platform {
public:
    // nullptr with *error when the window cannot be opened.
    static std::unique_ptr<DesktopPlatform> Create(const PlatformOptions& options,
                                                   std::string* error);

    const char* Name() const override { return "desktop"; }
    GlContext* Gl() override { return window_.get(); }
    Surface CurrentSurface() override { return surface_ = window_->UpdateScreen(); }
    void PumpEvents() override;
    bool QuitRequested() const override { return quit_; }
    std::unique_ptr<AudioOutput> OpenAudio(int sampleRate) override;
    bool RealTime() const override { return true; }

private:
    DesktopPlatform() = default;
    std::unique_ptr<SdlWindow> window_;
    Surface surface_;
    FingerNumbers fingers_;
    bool quit_ = false;
};

}  // namespace wb
