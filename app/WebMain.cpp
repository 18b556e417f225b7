// wishbottle in a browser: the page's entry point. main() reads the options from the URL
// and hands the browser its frame callback, whose first calls start the program a part at a
// time (app/Program.h) and the rest run its frames; the program lives on the
// heap, past main(), while the browser calls one frame per animation frame. No frames run
// while the page is hidden. A scene in a data package not yet fetched waits for it (the
// scene manager's load gate), the page's loading screen up meanwhile. When the program is
// done (autoplay finished, a scene quit) the loop ends and the program stops cleanly, its
// settings synced to browser storage.
//
// In the demos the page offers "Open model…" (engine/platform/web/WebFileOpen.h): a model the
// person opens or drops on the page takes the demo model's place at the next frame, read as
// --model reads a file; one that cannot serve leaves the demo as it is and shows one short
// line on the page.
//
// For scripts driving the page (the browser test, the web benchmark) it keeps Module.wbFrames
// (frames drawn), Module.wbFirstFrameMs and Module.wbRenderScale (the 3D view's scale now)
// and exports wb_widget_box(path): where a shown widget of the scene is, in CSS pixels from the
// page's top left ("x y width height"), or "" when there is no such widget shown.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "app/UrlOptions.h"
#include "demos/DemoModel.h"
#include "demos/UserModel.h"
#include "engine/app/Application.h"
#include "engine/core/AssetRoot.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Screen.h"
#include "engine/platform/web/WebFileOpen.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/GltfLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelProgress.h"

// clang-format off
EM_JS(char*, wb_page_query, (), {
    return allocateUTF8(window.location.search || "");
});
EM_JS(void, wb_page_frame, (float renderScale), {
    Module.wbRenderScale = renderScale;
    if (!Module.wbFrames) {
        Module.wbFirstFrameMs = performance.now();
        if (Module.wbStarted) Module.wbStarted();  // the page's loading screen goes
    }
    Module.wbFrames += 1;
});
// The page says why the program could not start: the last line it wrote about it (pre.js).
EM_JS(void, wb_page_failed, (), {
    var why = Module.wbLastError || 'the program stopped before its first frame';
    if (Module.wbFailed) Module.wbFailed(why);
});
EM_JS(void, wb_page_ended, (int code), {
    Module.wbExitCode = code;
    console.log('wishbottle: the program ended with code ' + code);
});
// Asks for the data packages not yet fetched (pre.js); how many are still on their way.
EM_JS(int, wb_fetch_packages, (), {
    return Module.wbFetchPackages ? Module.wbFetchPackages(true) : 0;
});
EM_JS(void, wb_page_waiting, (int on), {
    if (Module.wbWaiting) Module.wbWaiting(!!on);
});
// clang-format on

namespace {

wb::Program* g_program = nullptr;
bool g_wasHidden = false;

// The control is offered in the scenes that have a model to replace.
void OfferOpenModel() {
    bool demo = false;
    wb::World::Default().ForEachActiveComponent(
        [&](wb::Component& c) { demo = demo || dynamic_cast<wb::DemoModel*>(&c); });
    wb::ShowOpenFileControl(demo, wb::GltfLoader::kMaxFileBytes);
}

// The models opened on the page since the last frame, each put in place of the demo's.
void OpenModels() {
    for (const std::string& path : wb::TakeOpenedFiles()) {
        std::string error;
        const bool opened = wb::UserModel::Open(path, &error);
        std::remove(path.c_str());  // read whole: the page's copy is not needed any more
        // The person knows the file by its name, not by where the page put it.
        const std::string folder = std::string(wb::kOpened) + "/";
        for (size_t at = error.find(folder); at != std::string::npos; at = error.find(folder))
            error.erase(at, folder.size());
        wb::ShowPageMessage(opened ? "" : error);
        if (!opened) std::printf("wishbottle: %s\n", error.c_str());
    }
}

// A scene whose file is not here yet is in a package still to come: its load waits for it.
bool SceneFilesHere(const wb::SceneInfo& scene) {
    std::error_code ec;
    if (std::filesystem::exists(wb::AssetRoot::File(scene.path) + ".json", ec)) return true;
    return wb_fetch_packages() == 0;  // nothing on its way: the load goes ahead and says why
}

// The page's loading screen while a scene waits for its package.
void ShowWaiting() {
    static bool shown = false;
    const bool waiting = wb::SceneManager::LoadPending() && !wb::SceneManager::PendingLoadReady();
    if (waiting != shown) wb_page_waiting(waiting);
    shown = waiting;
}

// After the start's last part: what the page learns once.
void Started() {
    // What browser storage kept of the level reached (0: nothing stored yet).
    std::printf("wishbottle: levelPart %d in browser storage\n",
                wb::Settings::GetInt(wb::LevelProgress::kKey, 0));
    std::fflush(stdout);
    OfferOpenModel();
    wb::SceneManager::AddSceneLoadedListener([](const wb::SceneInfo&) { OfferOpenModel(); });
}

// One part of the start a frame, so no part of it holds the page long; a failed start ends
// the page's loop with the reason on its screen.
void StartNextPart() {
    switch (g_program->StartStep()) {
        case wb::Program::StartProgress::kGoesOn:
            return;
        case wb::Program::StartProgress::kStarted:
            Started();
            return;
        case wb::Program::StartProgress::kFailed:
            break;
    }
    emscripten_cancel_main_loop();
    wb_page_failed();
    wb_page_ended(g_program->Stop());
}

void Frame() {
    if (!g_program->Running()) {
        StartNextPart();
        return;
    }
    auto* web = static_cast<wb::WebPlatform*>(g_program->platform());
    if (!web->Visible()) {
        g_wasHidden = true;
        return;
    }
    if (g_wasHidden) g_program->app()->UseRealClock();  // the hidden time does not count
    g_wasHidden = false;
    OpenModels();
    bool goesOn = g_program->Frame();
    wb_page_frame(g_program->renderScale());
    ShowWaiting();
    if (goesOn) return;
    emscripten_cancel_main_loop();
    wb_page_ended(g_program->Stop());
    wb::SyncBrowserStorage();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* wb_widget_box(const char* path) {
    static std::string box;
    box.clear();
    if (!wb::EngineContext::Exists()) return box.c_str();  // the program has ended
    wb::GameObject* object = path ? wb::World::Default().FindPath(path) : nullptr;
    auto* rect =
        object && object->activeInHierarchy() ? object->GetComponent<wb::RectTransform>() : nullptr;
    if (!rect) return box.c_str();
    const wb::Rect r = rect->ScreenRect();
    const float css = wb::Screen::pixelsPerPoint();
    const float top = float(wb::Screen::height()) - (r.y + r.height);
    box = std::to_string(r.x / css) + " " + std::to_string(top / css) + " " +
          std::to_string(r.width / css) + " " + std::to_string(r.height / css);
    return box.c_str();
}

int main() {
    char* query = wb_page_query();
    std::vector<std::string> args = wb::UrlQueryToArgs(query ? query : "");
    std::free(query);
    std::string error;
    auto options = wb::ParseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
        wb_page_failed();
        return 2;
    }
    if (options->dataDir.empty()) options->dataDir = "/data";  // browser storage (pre.js)
    // A phone's screen has many pixels for its GPU: the 3D view's scale follows the frame
    // times unless the URL fixes it (?render-scale=0.75).
    if (std::find(args.begin(), args.end(), "--render-scale") == args.end())
        options->renderScale = 0;
    // No long task on the page's main thread: a scene's shader variants one a frame.
    options->spreadPrewarm = true;
    g_program = new wb::Program();  // lives as long as the page
    wb::SceneManager::SetLoadGate(SceneFilesHere);
    g_program->BeginStart(*options);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
