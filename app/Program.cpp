#include "app/Program.h"

#include "app/Autoplay.h"

#include <cstdio>
#include <cstdlib>

#include "engine/analytics/AnalyticsSystem.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/gl/UiRenderSystem.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/async/Async.h"
#include "game/GameComponents.h"
#include "game/PictureSaver.h"

namespace wb {
namespace {

void RegisterEverything() {
    RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGameComponents();
    InstallEngineLinks();
}

// Keeps the input module's screen size (for its y flip) equal to the drawing surface.
class ScreenSync : public EngineSystem {
public:
    const char* Name() const override { return "ScreenSync"; }
    void BeginFrame() override { Input::SetScreenSize(Screen::width(), Screen::height()); }
};

void AddInput(Application& app) {
    SdlEvents::AddListener([](const void* e) { Input::HandleSdlEvent(e); });
    app.AddSystem(std::make_unique<ScreenSync>());
    auto* input = static_cast<InputSystem*>(app.AddSystem(std::make_unique<InputSystem>()));
    input->pointerEvents().SetScreenRaySource([](Vector2 pixel) -> std::optional<Ray> {
        Camera* cam = Camera::main();
        if (!cam) return std::nullopt;
        return cam->ScreenPointToRay(pixel);
    });
    input->pointerEvents().SetPointerOverWidgetQuery(
        [] { return EventSystem::IsPointerOverGameObject(); });
    app.AddSystem(std::make_unique<UiInputSystem>());
}

}  // namespace

int RunProgram(const AppOptions& options) {
    // Without a window there is no one to listen: SDL's silent audio driver.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    Settings::Open(options.dataDir.empty() ? Settings::DefaultDataDir() : options.dataDir);
    RegisterEverything();
    Application app;

    RenderOptions ro;
    ro.headless = options.headless;
    ro.renderingOff = options.noRender;
    ro.width = options.width;
    ro.height = options.height;
    ro.framesDir = options.framesDir;
    ro.frameEverySeconds = options.frameEvery;
    std::string error;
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
    app.AddSystem(std::move(render));  // first: its BeginFrame pumps the window's events
    // After the renderer: systems shut down in reverse order, so the UI frees its GL objects
    // while the context is still there.
    if (!options.noRender) app.AddSystem(CreateUiRenderSystem());
    AddInput(app);
    app.AddSystem(std::make_unique<AnalyticsSystem>());
    app.AddSystem(std::make_unique<PhysicsSystem>());
    app.AddSystem(std::make_unique<AudioSystem>());

    if (SceneManager::SceneCount() == 0) {
        std::fprintf(stderr, "wishbottle: no scenes in the scene list\n");
        return 2;
    }
    // Kept across scene loads: it offers saving a picture in every level's final show.
    GameObject* pictures = GameObject::Create("PictureSaver");
    pictures->AddComponent<PictureSaver>();
    GameObject::DontDestroyOnLoad(pictures);

    int exitCode = 0;
    if (options.autoplay) {
        AutoplayOptions autoplay;
        autoplay.firstScene = options.scene;
        exitCode = RunAutoplay(app, autoplay) ? 0 : 1;
    } else {
        SceneManager::LoadScene(options.scene);
        app.LoadPendingScene();
        while (!app.QuitRequested()) {
            app.RunFrame();
            if (options.maxSeconds > 0 && Time::time >= options.maxSeconds) break;
        }
        exitCode = app.ExitCode();
    }
    app.Shutdown();
    Async::Reset();
    Resources::UnloadAll();
    World::Default().Clear();
    Settings::Close();
    return exitCode;
}

}  // namespace wb
