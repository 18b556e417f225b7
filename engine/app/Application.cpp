#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>

#include "engine/app/StopSignals.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace wb {
namespace {
Application* g_current = nullptr;
constexpr double kMaxCatchUp = 1.0 / 3.0;
constexpr double kStepEpsilon = 1e-9;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Application::Application() {
    g_current = this;
}

Application::~Application() {
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() {
    return g_current;
}

EngineSystem* Application::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    return systems_.back().get();
}

void Application::UseVirtualClock(double frameLength) {
    virtualClock_ = true;
    frameLength_ = frameLength;
}

void Application::UseRealClock() {
    virtualClock_ = false;
    lastWall_ = -1;
}

double Application::NextFrameSeconds() {
    if (virtualClock_) return frameLength_;
    double now = WallSeconds();
    double dt = lastWall_ < 0 ? frameLength_ : now - lastWall_;
    lastWall_ = now;
    return std::clamp(dt, 0.0, 0.25);
}

void Application::RunFixedSteps(float scaledDelta) {
    World& world = World::Default();
    accumulator_ = std::min(accumulator_ + scaledDelta, kMaxCatchUp);
    const float step = Time::fixedDeltaTime;
    float frameDelta = Time::deltaTime;
    while (step > 0 && accumulator_ + kStepEpsilon >= step) {
        Time::deltaTime = step;
        Time::inFixedStep = true;
        world.RunStarts();
        world.RunFixedUpdate();
        for (auto& s : systems_)
            s->FixedStep(step);
        for (auto& s : systems_)
            s->AfterFixedStep();
        Time::fixedTime += step;
        accumulator_ -= step;
    }
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
}

void Application::RunFrame() {
    World& world = World::Default();
    double unscaled = NextFrameSeconds();
    Time::unscaledDeltaTime = static_cast<float>(unscaled);
    Time::deltaTime = static_cast<float>(unscaled * Time::timeScale);
    Time::time += unscaled * Time::timeScale;
    Time::realtimeSinceStartup += unscaled;
    ++Time::frameCount;

    for (auto& s : systems_)
        s->BeginFrame();
    world.RunStarts();
    RunFixedSteps(Time::deltaTime);
    world.RunStarts();
    world.RunUpdate();
    for (auto& s : systems_)
        s->AfterUpdate();
    Tweens::Update(Time::deltaTime);
    world.RunSequences();
    world.RunLateUpdate();
    for (auto& s : systems_)
        s->Render();
    world.EndOfFrame();
    LoadPendingScene();
    for (auto& s : systems_)
        s->EndFrame();
    if (StopSignals::Received() && !quit_) Quit(StopSignals::ExitStatus());
}

void Application::LoadPendingScene() {
    if (!SceneManager::LoadPending()) return;
    SceneManager::ProcessPendingLoad();
    for (auto& s : systems_)
        s->SceneLoaded();
}

void Application::RunFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i)
        RunFrame();
}

void Application::RunFor(double seconds) {
    double end = Time::time + seconds - 1e-9;
    while (Time::time < end && !quit_)
        RunFrame();
}

bool Application::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    double end = Time::time + maxSeconds;
    while (!done()) {
        if (Time::time >= end || quit_) return false;
        RunFrame();
    }
    return true;
}

void Application::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void Application::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    World::Default().ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it)
        (*it)->Shutdown();
}

}  // namespace wb
