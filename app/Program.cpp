#include "app/Program.h"

#include "app/Autoplay.h"
#include "app/DemoTour.h"
#include "app/GameSystems.h"
#include "app/GizmoTour.h"
#include "app/Options.h"
#include "app/RunTools.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "demos/UserModel.h"
#include "engine/app/Application.h"
#include "engine/app/StopSignals.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "framework/async/Async.h"

namespace wb {

int RunProgram(const AppOptions& given) {
    StopSignals::Install();
    AppOptions options = given;
    RunTools tools;  // --record, --replay, --dump and the state digest
    std::string error;
    if (!tools.Prepare(options, &error)) {
        std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
        return 2;
    }
    // Without a window there is no one to listen: SDL's silent audio driver.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    Settings::Open(options.dataDir.empty() ? Settings::DefaultDataDir() : options.dataDir);
    RegisterEverything();
    if (!options.model.empty() && !UserModel::Use(options.model, &error)) {
        std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
        return 2;
    }
    // A demo tour writes a frame at the end of each gesture rather than every frame.
    const std::optional<int> first = ResolveScene(options.scene);
    const bool tour = options.autoplay && first && IsDemoTourScene(*first);
    Application app;

    RenderOptions ro;
    ro.headless = options.headless;
    ro.renderingOff = options.noRender;
    ro.width = options.width;
    ro.height = options.height;
    ro.framesDir = tour && !options.frameEveryGiven ? "" : options.framesDir;
    ro.frameEverySeconds = options.frameEvery;
    // Without drawing there is no surface to size the screen: it is the one asked for, so
    // canvases, taps and dumps are laid out at that size.
    if (options.noRender) Screen::SetSize(options.width, options.height);
    auto render = CreateRenderSystem(ro, &error);  // a null renderer with --no-render
    if (!render) {
        std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
        return 2;
    }
    auto* gl = dynamic_cast<RenderSystem*>(render.get());
    bool windowed = gl && !gl->headless();
    if (windowed)
        app.UseRealClock();
    else
        app.UseVirtualClock();
    AddGameSystems(app, std::move(render), !options.noRender);
    DebugLines::SetVisible(options.debugLines);

    if (SceneManager::SceneCount() == 0) {
        std::fprintf(stderr, "wishbottle: no scenes in the scene list\n");
        return 2;
    }
    std::optional<int> scene = ResolveScene(options.scene);
    if (!scene) {
        std::fprintf(stderr, "wishbottle: no scene %s in the scene list; the scenes are: %s\n",
                     options.scene.c_str(), DescribeScenes().c_str());
        return 2;
    }
    AudioRecorder recorder;
    if (!options.recordAudio.empty() && !recorder.Start(options.recordAudio, &error)) {
        std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
        return 2;
    }
    if (!tools.Attach(app, options, *scene, &error)) {
        std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
        return 2;
    }
    int exitCode = 0;
    if (tour) {
        exitCode = RunDemoTour(app, {*scene, options.framesDir, nullptr}) ? 0 : 1;
    } else if (options.autoplay && IsGizmoScene(*scene)) {
        exitCode = RunGizmoTour(app, *scene) ? 0 : 1;
    } else if (options.autoplay) {
        AutoplayOptions autoplay;
        autoplay.firstScene = *scene;
        autoplay.maxSeconds = options.maxSeconds;
        exitCode = RunAutoplay(app, autoplay) ? 0 : 1;
    } else {
        SceneManager::LoadScene(*scene);
        app.LoadPendingScene();
        while (!app.QuitRequested()) {
            app.RunFrame();
            if (options.maxSeconds > 0 && Time::time >= options.maxSeconds) break;
        }
        exitCode = app.ExitCode();
    }
    for (bool finished : {recorder.Stop(&error), tools.Finish(&error)})
        if (!finished) {
            std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
            if (exitCode == 0) exitCode = 1;
        }
    if (exitCode == 0 && gl && gl->frameWriteFailed()) exitCode = 1;
    if (StopSignals::Received()) exitCode = StopSignals::ExitStatus();
    app.Shutdown();
    UserModel::Forget();
    Async::Reset();
    Resources::UnloadAll();
    World::Default().Clear();
    Settings::Close();
    return exitCode;
}

}  // namespace wb
