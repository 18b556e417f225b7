#include "app/Program.h"

#include <cstdio>
#include <optional>

#include "app/Autoplay.h"
#include "app/DemoTour.h"
#include "app/GameSystems.h"
#include "app/GizmoTour.h"
#include "app/RunTools.h"
#include "app/SelfPlay.h"
#include "demos/UserModel.h"
#include "engine/app/Application.h"
#include "engine/app/StopSignals.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/DebugLines.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "framework/async/Async.h"

namespace wb {

// Members are initialised in declaration order, so the engine context exists before the tools and
// the recorder are made.
Program::Program()
    : context_(std::make_unique<EngineContext>()),
      tools_(std::make_unique<RunTools>()),
      recorder_(std::make_unique<AudioRecorder>()) {}

// Covers a caller that leaves without calling Stop; after an explicit Stop this does nothing.
Program::~Program() {
    Stop();
}

bool Program::Fail(const std::string& message) {
    std::fprintf(stderr, "wishbottle: %s\n", message.c_str());
    // A stop asked for while starting (a long model load gives up) ends as a stop does.
    exitCode_ = StopSignals::Received() ? StopSignals::ExitStatus() : 2;
    return false;
}

bool Program::Start(const AppOptions& options) {
    BeginStart(options);
    StartProgress progress;
    while ((progress = StartStep()) == StartProgress::kGoesOn) {
    }
    return progress == StartProgress::kStarted;
}

void Program::BeginStart(const AppOptions& options) {
    StopSignals::Install();  // SIGTERM and SIGINT end the run after the frame in progress
    options_ = options;
    startStep_ = shaderSteps_ = 0;
}

// The start's parts, in order.
bool Program::StartPart(int part) {
    switch (part) {
        case 0:
            return StartPlatform();
        case 1:
            return StartSettings();
        case 2:
            return StartSystems();
        default:
            return StartScene();  // then WarmShaders, the last part
    }
}

Program::StartProgress Program::StartStep() {
    if (startStep_ >= kStartParts)
        return started_ ? StartProgress::kStarted : StartProgress::kFailed;
    if (startStep_ == kStartParts - 1) {  // the first scene's shaders, a frame's share a step
        if (WarmShaders()) return StartProgress::kGoesOn;
        ++startStep_;
        started_ = running_ = true;
        return StartProgress::kStarted;
    }
    if (!StartPart(startStep_)) {
        startStep_ = kStartParts;
        return StartProgress::kFailed;
    }
    ++startStep_;
    return StartProgress::kGoesOn;
}

// Spread prewarming (the browser) compiles the first scene's variants before its first frame
// draws, so that frame and the next ones do not wait for them; the steps stop after
// kMaxShaderSteps whatever is left (a frame draws what it meets first in any case).
bool Program::WarmShaders() {
    RenderSystem* render = app_->FindSystem<RenderSystem>();
    return render && ++shaderSteps_ <= kMaxShaderSteps && render->PrewarmSome();
}

bool Program::StartPlatform() {
    std::string error;
    if (!tools_->Prepare(options_, &error)) return Fail(error);  // --record, --replay, --dump
    PlatformOptions po;
    po.width = options_.width;
    po.height = options_.height;
    po.headless = options_.headless;
    po.drawing = !options_.noRender;
    platform_ = CreatePlatform(po, &error);
    if (!platform_) return Fail(error);
    SetCurrentPlatform(platform_.get());  // the context's link to it, dropped with the context
    return true;
}

bool Program::StartSettings() {
    const AppOptions& options = options_;
    const std::string dataDir =
        options.dataDir.empty() ? Settings::DefaultDataDir() : options.dataDir;
    if (options.replayFile.empty())
        Settings::Open(dataDir);
    else
        Settings::OpenInMemory(dataDir);  // a replay leaves the player's stored data as it was
    RegisterEverything();
    std::string error;
    if (!options.model.empty() && !UserModel::Use(options.model, &error)) return Fail(error);
    return true;
}

bool Program::StartSystems() {
    const AppOptions& options = options_;
    app_ = std::make_unique<Application>();
    if (platform_->RealTime())
        app_->UseRealClock();
    else
        app_->UseVirtualClock();

    // A demo tour writes a frame at the end of each gesture rather than every frame.
    const std::optional<int> first = ResolveScene(options.scene);
    const bool tour = options.autoplay && first && IsDemoTourScene(*first);
    RenderOptions ro;
    ro.platform = platform_.get();
    ro.renderingOff = options.noRender;
    ro.width = options.width;
    ro.height = options.height;
    ro.framesDir = tour && !options.frameEveryGiven ? "" : options.framesDir;
    ro.frameEverySeconds = options.frameEvery;
    ro.renderScale = options.renderScale > 0 ? RenderScale::Fixed(options.renderScale)
                                             : RenderScale::Automatic();
    ro.spreadPrewarm = ro.parallelCompile = options.spreadPrewarm;
    std::string error;
    auto render = CreateRenderSystem(ro, &error);  // a null renderer with --no-render
    if (!render) return Fail(error);
    AddGameSystems(*app_, std::move(render), !options.noRender, platform_.get());
    DebugLines::SetVisible(options.debugLines);
    return true;
}

bool Program::StartScene() {
    const AppOptions& options = options_;
    if (SceneManager::SceneCount() == 0) return Fail("no scenes in the scene list");
    std::optional<int> scene = ResolveScene(options.scene);
    if (!scene)
        return Fail("no scene " + options.scene +
                    " in the scene list; the scenes are: " + DescribeScenes());
    std::string error;
    if (!options.recordAudio.empty() && !recorder_->Start(options.recordAudio, &error))
        return Fail(error);
    if (!tools_->Attach(*app_, options, *scene, &error)) return Fail(error);
    StartRun(*scene, options.autoplay && IsDemoTourScene(*scene));
    return true;
}

// What plays the run: autoplay, a tour, or the person (until they quit or the time is up).
void Program::StartRun(int scene, bool tour) {
    Application& app = *app_;
    const AppOptions& o = options_;
    if (tour) {
        run_ = StopAtGameTime(StartDemoTour(app, {scene, o.framesDir, nullptr}), o.maxSeconds,
                              "demo tour");
    } else if (o.autoplay && IsGizmoScene(scene)) {
        run_ = StopAtGameTime(StartGizmoTour(app, scene), o.maxSeconds, "gizmo tour");
    } else if (o.autoplay) {
        AutoplayOptions autoplay;
        autoplay.firstScene = scene;
        autoplay.maxSeconds = o.maxSeconds;
        AutoplayDriver* driver = StartAutoplay(app, autoplay);
        // These callbacks refer to the application, so they may be called only until Stop resets
        // app_.
        run_.goesOn = [&app, driver] { return AutoplayGoesOn(app, *driver); };
        run_.end = [&app, driver] { return EndAutoplay(app, *driver); };
    } else {
        SceneManager::LoadScene(scene);
        app.LoadPendingScene();
        const double limit = o.maxSeconds;
        run_.goesOn = [&app, limit] {
            // A limit of 0 means none. With 2.5 the run ends after the first frame whose game time
            // is 2.5 or more.
            return !app.QuitRequested() && !(limit > 0 && Time::time >= limit);
        };
        run_.end = nullptr;  // the exit code is the application's
    }
}

float Program::renderScale() const {
    const RenderSystem* render = app_ ? app_->FindSystem<RenderSystem>() : nullptr;
    return render ? render->renderScale() : 1.0f;
}

bool Program::Frame() {
    if (!running_) return false;
    app_->RunFrame();
    // The question comes after the frame, so even a very small time limit lets one frame run.
    running_ = run_.goesOn() && !StopSignals::Received();
    return running_;
}

int Program::Stop() {
    if (stopped_) return exitCode_;
    stopped_ = true;
    running_ = false;
    if (started_) {
        // Asked before the shutdown below, while the application that end refers to still exists.
        exitCode_ = run_.end ? (run_.end() ? 0 : 1) : app_->ExitCode();
        std::string error;
        // Building this list makes both calls, left to right, before the loop starts, so the input
        // recording is finished even when the audio recorder failed.
        for (bool finished : {recorder_->Stop(&error), tools_->Finish(&error)})
            if (!finished) {
                std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
                if (exitCode_ == 0) exitCode_ = 1;
            }
        const RenderSystem* render = app_->FindSystem<RenderSystem>();
        // A failed frame file only turns a success into 1; a code already set stays.
        if (exitCode_ == 0 && render && render->frameWriteFailed()) exitCode_ = 1;
        // Comes last because a stop signal's status replaces any other result.
        if (StopSignals::Received()) exitCode_ = StopSignals::ExitStatus();
    }
    if (app_) app_->Shutdown();
    UserModel::Forget();
    Async::Reset();
    app_.reset();
    // Every object, resource and the settings file go with the context, while the platform
    // (and its GL context) is still there.
    tools_.reset();
    recorder_.reset();
    context_.reset();
    platform_.reset();
    return exitCode_;
}

// Stop runs even when Start failed, as it holds the exit code and releases what was built.
int RunProgram(const AppOptions& options) {
    Program program;
    if (program.Start(options))
        while (program.Frame()) {
        }
    return program.Stop();
}

}  // namespace wb
