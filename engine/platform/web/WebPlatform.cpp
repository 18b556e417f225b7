#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/web/WebAudioOutput.h"
#include "engine/platform/web/WebInput.h"
#include "engine/settings/Settings.h"

// clang-format off
EM_JS(void, wb_storage_sync, (), {
    var s = Module.wbStorage = Module.wbStorage || {busy: false, again: false};
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, function(error) {
        // Cleared before the follow-up starts, or that call would find the store busy and only set
        // the flag again. Three requests during one run lead to a single further run, which picks
        // up all their changes.
        s.busy = false;
        if (error) console.warn('wishbottle: browser storage could not be written: ' + error);
        if (s.again) { s.again = false; _wb_storage_sync_again(); }
    });
});

// A picture for the person: the share sheet where the browser has one for files, else a
// download; the copy in the page's memory goes.
EM_JS(int, wb_offer_file, (const char* pathPointer), {
    var path = UTF8ToString(pathPointer);
    var bytes;
    try { bytes = FS.readFile(path); } catch (e) { return 0; }
    var name = path.split('/').pop();
    var blob = new Blob([bytes], {type: name.endsWith('.png') ? 'image/png' : 'application/octet-stream'});
    var download = function() {
        var a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        // The browser may still be reading the blob after the click, so its address is kept for
        // ten seconds.
        setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 10000);
    };
    var file = typeof File === 'function' ? new File([blob], name, {type: blob.type}) : null;
    if (file && navigator.canShare && navigator.canShare({files: [file]})) {
        // The promise also rejects when the person closes the share sheet, and then the download
        // takes its place.
        navigator.share({files: [file], title: name}).catch(download);
    } else {
        // The blob has its own copy of the bytes, so the file can be unlinked below before the
        // download or share has finished.
        download();
    }
    try { FS.unlink(path); } catch (e) {}
    return 1;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void wb_storage_sync_again() {
    // The script above calls this by its exported name. No C++ code does, so without
    // EMSCRIPTEN_KEEPALIVE the linker could drop it.
    wb_storage_sync();
}

namespace wb {
namespace {

class WebGlContext : public GlContext {
public:
    explicit WebGlContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle) : handle_(handle) {}
    ~WebGlContext() override { emscripten_webgl_destroy_context(handle_); }
    const char* Kind() const override { return "WebGL 2 canvas"; }
    bool MakeCurrent() override {
        return emscripten_webgl_make_context_current(handle_) == EMSCRIPTEN_RESULT_SUCCESS;
    }
    bool HasDefaultFramebuffer() const override { return true; }
    void DrawableSize(int& width, int& height) const override {
        emscripten_get_canvas_element_size(WebPlatform::kCanvas, &width, &height);
    }
    bool IsGles() const override { return true; }  // the browser shows the frame itself

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_;
};

// The settings connection's commits: sync once the commit has finished, after this call.
int OnCommit(void*) {
    // SQLite calls the hook before the commit is complete, so a copy made here could miss it. The
    // delay of 0 runs the sync from the event loop, once the current call stack has returned.
    emscripten_async_call([](void*) { SyncBrowserStorage(); }, nullptr, 0);
    // Any other value would make SQLite roll the transaction back.
    return 0;  // let the commit go on
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebPlatform*>(user)->SetVisible(!e->hidden);
    return EM_FALSE;
}

const char* OnPageLeave(int, const void*, void*) {
    SyncBrowserStorage();
    return nullptr;  // no question to the person
}

}  // namespace

void SyncBrowserStorage() {
    wb_storage_sync();
}

std::unique_ptr<WebPlatform> WebPlatform::Create(const PlatformOptions& o, std::string* error) {
    std::unique_ptr<WebPlatform> p(new WebPlatform());
    if (o.drawing) {
        EmscriptenWebGLContextAttributes a;
        emscripten_webgl_init_context_attributes(&a);
        a.majorVersion = 2;
        a.minorVersion = 0;
        a.alpha = EM_FALSE;
        a.antialias = EM_FALSE;
        a.premultipliedAlpha = EM_FALSE;
        a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(kCanvas, &a);
        if (handle <= 0) {
            if (error) *error = "this browser gives the page no WebGL 2 context";
            return nullptr;
        }
        // A browser hands out an extension only when asked for it by name: the renderer
        // compiles shaders ahead with it where there is one (GlShaderCache).
        emscripten_webgl_enable_extension(handle, "KHR_parallel_shader_compile");
        p->context_ = std::make_unique<WebGlContext>(handle);
        p->context_->MakeCurrent();
    }
    std::error_code ec;
    std::filesystem::create_directories(kDownloads, ec);
    setenv("XDG_PICTURES_DIR", kDownloads, 1);  // where saved pictures wait to be offered
    p->CurrentSurface();
    ListenToPageInput(*p);
    emscripten_set_visibilitychange_callback(p.get(), EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnPageLeave);
    return p;
}

WebPlatform::~WebPlatform() {
    SyncBrowserStorage();
}

Surface WebPlatform::CurrentSurface() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const float ratio =
        std::clamp(static_cast<float>(emscripten_get_device_pixel_ratio()), 1.0f, kMaxPixelRatio);
    // A canvas of 360x640 CSS pixels on a ratio-3 screen is capped at ratio 2 and gets 720x1280. A
    // canvas with no layout size gives 1x1, so an aspect ratio can still be computed.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so it
    // is done only on a change.
    if (width != surface_.width || height != surface_.height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    surface_ = Surface{width, height, ratio};
    Screen::SetSize(width, height);
    Screen::SetPixelsPerPoint(ratio);
    Screen::SetDpi(96.0f * ratio);  // a CSS pixel is 1/96 inch
    return surface_;
}

void WebPlatform::PumpEvents() {
    // The page's events arrive through their callbacks between frames. What is left is to
    // hear of the commits of the settings connection, which may have been opened anew (a
    // connection takes one hook; setting it again costs nothing).
    if (sqlite3* db = Settings::Connection()) sqlite3_commit_hook(db, OnCommit, nullptr);
}

std::unique_ptr<AudioOutput> WebPlatform::OpenAudio(int sampleRate) {
    return std::make_unique<WebAudioOutput>(sampleRate);
}

// False means the file could not be read. After true it has been removed from the page's memory,
// so the path should not be used again.
bool WebPlatform::OfferFile(const std::string& path) {
    return wb_offer_file(path.c_str()) != 0;
}

void WebPlatform::SetVisible(bool visible) {
    // Only a real change acts, so a repeated event neither resumes the sound nor starts another
    // sync.
    if (visible == visible_) return;
    visible_ = visible;
    WebAudioOutput::Suspend(!visible);
    if (!visible) SyncBrowserStorage();
}

}  // namespace wb

namespace wb {

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string* error) {
    std::string why;
    auto p = WebPlatform::Create(options, &why);
    // The caller's string is written only on failure.
    if (!p && error) *error = why;
    return p;
}

}  // namespace wb
