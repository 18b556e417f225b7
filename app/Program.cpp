#include "app/Program.h"

#include <cstdio>
#include <optional>

#include "app/Autoplay.h"
#include "app/GameSystems.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "framework/async/Async.h"

namespace wb {

Program::Program() = default;

Program::~Program() {
    Stop();
}

bool Program::Fail(const std::string& message) {
    std::fprintf(stderr, "wishbottle: %s\n", message.c_str());
    exitCode_ = 2;
    return false;
}

bool Program::Start(const AppOptions& options) {
    options_ = options;
    PlatformOptions po;
    po.width = options.width;
    po.height = options.height;
    po.headless = options.headless;
    po.drawing = !options.noRender;
    std::string error;
    platform_ = CreatePlatform(po, &error);
    if (!platform_) return Fail(error);
    SetCurrentPlatform(platform_.get());

    Settings::Open(options.dataDir.empty() ? Settings::DefaultDataDir() : options.dataDir);
    RegisterEverything();
    app_ = std::make_unique<Application>();
    if (platform_->RealTime())
        app_->UseRealClock();
    else
        app_->UseVirtualClock();

    RenderOptions ro;
    ro.platform = platform_.get();
    ro.renderingOff = options.noRender;
    ro.width = options.width;
    ro.height = options.height;
    ro.framesDir = options.framesDir;
    ro.frameEverySeconds = options.frameEvery;
    auto render = CreateRenderSystem(ro, &error);  // a null renderer with --no-render
    if (!render) return Fail(error);
    AddGameSystems(*app_, std::move(render), !options.noRender, platform_.get());

    if (SceneManager::SceneCount() == 0) return Fail("no scenes in the scene list");
    std::optional<int> scene = ResolveScene(options.scene);
    if (!scene)
        return Fail("no scene " + options.scene + " in the scene list; the scenes are: " +
                    DescribeScenes());
    if (options.autoplay) {
        AutoplayOptions autoplay;
        autoplay.firstScene = *scene;
        autoplay_ = StartAutoplay(*app_, autoplay);
    } else {
        SceneManager::LoadScene(*scene);
        app_->LoadPendingScene();
    }
    started_ = running_ = true;
    return true;
}

bool Program::Frame() {
    if (!running_) return false;
    app_->RunFrame();
    if (autoplay_)
        running_ = AutoplayGoesOn(*app_, *autoplay_);
    else
        running_ = !app_->QuitRequested() &&
                   !(options_.maxSeconds > 0 && Time::time >= options_.maxSeconds);
    return running_;
}

int Program::Stop() {
    if (stopped_) return exitCode_;
    stopped_ = true;
    running_ = false;
    if (started_)
        exitCode_ = autoplay_ ? (EndAutoplay(*app_, *autoplay_) ? 0 : 1) : app_->ExitCode();
    if (app_) app_->Shutdown();
    Async::Reset();
    Resources::UnloadAll();
    World::Default().Clear();
    Settings::Close();
    app_.reset();
    SetCurrentPlatform(nullptr);
    platform_.reset();
    return exitCode_;
}

int RunProgram(const AppOptions& options) {
    Program program;
    if (program.Start(options))
        while (program.Frame()) {
        }
    return program.Stop();
}

}  // namespace wb
