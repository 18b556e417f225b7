// The web back end (Emscripten): the page's canvas "#canvas" with a WebGL 2 context, its
// size kept at the CSS size times the device pixel ratio (capped, so a ratio-3 phone does
// not draw nine times the pixels), mouse, touch and key events turned into engine input,
// Web Audio unlocked by the first tap, page visibility (hidden: sound suspended, settings
// synced to browser storage), settings synced to IndexedDB after every commit, and saved
// pictures offered as downloads.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/FingerNumbers.h"
#include "engine/platform/Platform.h"

namespace wb {

class WebPlatform : public Platform {
public:
    static constexpr float kMaxPixelRatio = 2.0f;
    static constexpr const char* kCanvas = "#canvas";
    // Where saved pictures are written before they are offered (page memory, not storage).
    static constexpr const char* kDownloads = "/Downloads";

    static std::unique_ptr<WebPlatform> Create(const PlatformOptions& options, std::string* error);
    ~WebPlatform() override;

    const char* Name() const override { return "web"; }
    GlContext* Gl() override { return context_.get(); }
    Surface CurrentSurface() override;
    void PumpEvents() override;
    bool QuitRequested() const override { return false; }
    std::unique_ptr<AudioOutput> OpenAudio(int sampleRate) override;
    bool RealTime() const override { return true; }
    bool OfferFile(const std::string& path) override;

    // False while the page is hidden (another tab, the phone locked): no frames then.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    FingerNumbers& fingers() { return fingers_; }
    const Surface& surface() const { return surface_; }

private:
    WebPlatform() = default;

    std::unique_ptr<GlContext> context_;
    Surface surface_;
    FingerNumbers fingers_;
    bool visible_ = true;
};

// Copies the page's storage folder (the settings database) to IndexedDB now; a sync asked
// for while one runs follows when it ends, so the last state always lands.
void SyncBrowserStorage();

}  // namespace wb
