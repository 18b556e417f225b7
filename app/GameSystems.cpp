/*
 * Assembles the running program from its parts: component classes are registered first, then the
 * systems are handed to the Application one by one, and last come the objects that live through
 * scene changes. The order of the AddSystem calls is the order of the parts, so moving a line
 * changes how they work together.
 */
#include "app/GameSystems.h"

#include "demos/DemoComponents.h"
#include "engine/analytics/AnalyticsSystem.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/gl/UiRenderSystem.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/GameComponents.h"
#include "game/GameSounds.h"
#include "game/PictureSaver.h"
#include "game/SaveNotice.h"
#include "gizmo/GizmoComponents.h"
#include "spheres/SideSceneComponents.h"

namespace wb {
namespace {

// Given to both the sound output and the audio system, which must agree on it.
constexpr int kSampleRate = 48000;

void AddInput(Application& app) {
    // The cast is sound because the system handed in on this line is an InputSystem.
    auto* input = static_cast<InputSystem*>(app.AddSystem(std::make_unique<InputSystem>()));
    LinkPointerEvents(input->pointerEvents());
    app.AddSystem(std::make_unique<UiInputSystem>());
}

}  // namespace

void RegisterEverything() {
    RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGameComponents();
    RegisterGizmoComponents();
    RegisterSideSceneComponents();
    RegisterDemoComponents();
    InstallEngineLinks();
}

void AddGameSystems(Application& app, std::unique_ptr<EngineSystem> render, bool drawInterface,
                    Platform* platform) {
    // Ahead of the input system, so the device's events are pumped before input is handled.
    if (platform) app.AddSystem(std::make_unique<PlatformSystem>(*platform));
    app.AddSystem(std::move(render));
    if (drawInterface) app.AddSystem(CreateUiRenderSystem());
    AddInput(app);
    app.AddSystem(std::make_unique<AnalyticsSystem>());
    app.AddSystem(std::make_unique<PhysicsSystem>());
    // Without a platform the audio system is still added, with no output to play to.
    app.AddSystem(std::make_unique<AudioSystem>(
        platform ? platform->OpenAudio(kSampleRate) : nullptr, kSampleRate));
    GameSounds::Create();
    GameObject* pictures = GameObject::Create("PictureSaver");
    pictures->AddComponent<PictureSaver>();
    GameObject::DontDestroyOnLoad(pictures);
    // Kept across scene loads like the picture saver.
    GameObject* notice = GameObject::Create("SaveNotice");
    notice->AddComponent<SaveNotice>();
    GameObject::DontDestroyOnLoad(notice);
}

}  // namespace wb
