// The headless back end: drawing through EGL without a window (into the renderer's
// framebuffer object), no device input (tests and autoplay inject theirs), a sound sink
// that takes every frame and plays nothing, and the virtual clock.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace wb {

class HeadlessPlatform : public Platform {
public:
    // nullptr with *error when drawing is asked for and EGL gives no context.
    static std::unique_ptr<HeadlessPlatform> Create(const PlatformOptions& options,
                                                    std::string* error);

    const char* Name() const override { return "headless"; }
    GlContext* Gl() override { return context_.get(); }
    Surface CurrentSurface() override;
    void PumpEvents() override {}
    bool QuitRequested() const override { return false; }
    std::unique_ptr<AudioOutput> OpenAudio(int sampleRate) override;
    bool RealTime() const override { return false; }

private:
    HeadlessPlatform() = default;
    std::unique_ptr<GlContext> context_;
    Surface surface_;
};

// A sound output that takes every frame at once and plays nothing.
class SilentAudioOutput : public AudioOutput {
public:
    explicit SilentAudioOutput(int sampleRate) : sampleRate_(sampleRate) {}
    int SampleRate() const override { return sampleRate_; }
    void Queue(const float*, int count) override { played_ += count > 0 ? count : 0; }
    long long FramesPlayed() const override { return played_; }

private:
    int sampleRate_;
    long long played_ = 0;
};

}  // namespace wb
