/*
 * Builds a platform whose surface size is fixed at creation, with an offscreen context only when
 * drawing is asked for; otherwise Gl() returns null.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/platform/headless/EglContext.h"

namespace wb {

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::Create(const PlatformOptions& o,
                                                           std::string* error) {
    std::unique_ptr<HeadlessPlatform> p(new HeadlessPlatform());
    if (o.drawing) {
        p->context_ = CreateHeadlessContext(error, o.gles);
        if (!p->context_) return nullptr;
    }
    // At least one pixel each way, so that an aspect ratio never divides by zero.
    p->surface_ = Surface{std::max(1, o.width), std::max(1, o.height), 1.0f};
    // Called for its side effect: Screen has its size before Create returns.
    p->CurrentSurface();
    return p;
}

Surface HeadlessPlatform::CurrentSurface() {
    Screen::SetSize(surface_.width, surface_.height);
    return surface_;
}

std::unique_ptr<AudioOutput> HeadlessPlatform::OpenAudio(int sampleRate) {
    return std::make_unique<SilentAudioOutput>(sampleRate);
}

}  // namespace wb
