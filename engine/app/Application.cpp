/*
 * Turns elapsed time into ordered calls on the systems, the world and the tweens. RunFrame first
 * writes the elapsed time into the context's TimeState; RunFixedSteps then spends the scaled part
 * in whole steps and carries the rest over in accumulator_. RunFrames, RunFor and RunUntil repeat
 * RunFrame until their limit or quit_. Quit only sets that flag, so a frame under way still
 * finishes; the systems are shut down separately, by Shutdown or at the latest by the destructor.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>

#include "engine/app/StopSignals.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace wb {
namespace {
struct RunningApplication : ContextState {
    Application* application = nullptr;
};
constexpr double kMaxCatchUp = 1.0 / 3.0;
// Lets a step run when rounding left the accumulator a hair below it; the tiny negative rest is
// carried on.
constexpr double kStepEpsilon = 1e-9;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Application::Application() : context_(EngineContext::Current()) {
    context_.Get<RunningApplication>().application = this;
}

Application::~Application() {
    Shutdown();
    Application*& running = context_.Get<RunningApplication>().application;
    if (running == this) running = nullptr;
}

Application* Application::Current() {
    return EngineContext::Current().Get<RunningApplication>().application;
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
    // Marks that there is no earlier reading, so the first real-clock frame lasts frameLength_
    // instead of the time since an old one.
    lastWall_ = -1;
}

double Application::NextFrameSeconds() {
    if (virtualClock_) return frameLength_;
    double now = WallSeconds();
    double dt = lastWall_ < 0 ? frameLength_ : now - lastWall_;
    lastWall_ = now;
    return std::clamp(dt, 0.0, 0.25);
}

void Application::RunFixedSteps(TimeState& time, World& world) {
    // With a step of 0.02, a backlog of 0.5 is cut to a third and gives 16 steps; the time cut off
    // is never simulated.
    accumulator_ = std::min(accumulator_ + time.deltaTime, kMaxCatchUp);
    const float step = time.fixedDeltaTime;
    const float frameDelta = time.deltaTime;
    // A step of zero would never drain the accumulator, hence the first test.
    while (step > 0 && accumulator_ + kStepEpsilon >= step) {
        // Code called within a step finds the step as its delta; the frame's own is put back after
        // the loop.
        time.deltaTime = step;
        time.inFixedStep = true;
        world.RunStarts();
        world.RunFixedUpdate();
        for (auto& s : systems_)
            s->FixedStep(step);
        for (auto& s : systems_)
            s->AfterFixedStep();
        time.fixedTime += step;
        accumulator_ -= step;
    }
    time.inFixedStep = false;
    time.deltaTime = frameDelta;
}

void Application::RunFrame() {
    WB_ASSERT(&EngineContext::Current() == &context_,
              "an application runs frames only while its own engine context is current");
    WB_ASSERT(!inFrame_, "RunFrame was called from within a frame");
    inFrame_ = true;
    World& world = World::Default();
    TimeState& time = context_.Get<TimeState>();
    double unscaled = NextFrameSeconds();
    time.unscaledDeltaTime = static_cast<float>(unscaled);
    time.deltaTime = static_cast<float>(unscaled * time.timeScale);
    time.time += unscaled * time.timeScale;
    time.realtimeSinceStartup += unscaled;
    ++time.frameCount;

    for (auto& s : systems_)
        s->BeginFrame();
    world.RunStarts();
    RunFixedSteps(time, world);
    world.RunStarts();
    world.RunUpdate();
    for (auto& s : systems_)
        s->AfterUpdate();
    Tweens::Update(time.deltaTime);
    world.RunSequences();
    world.RunLateUpdate();
    for (auto& s : systems_)
        s->Render();
    world.EndOfFrame();
    LoadPendingScene();
    for (auto& s : systems_)
        s->EndFrame();
    // An exit code set by an earlier Quit wins over the signal's.
    if (StopSignals::Received() && !quit_) Quit(StopSignals::ExitStatus());
    inFrame_ = false;
}

void Application::LoadPendingScene() {
    if (!SceneManager::PendingLoadReady()) return;  // none asked for, or held by the gate
    SceneManager::ProcessPendingLoad();
    for (auto& s : systems_)
        s->SceneLoaded();
}

void Application::RunFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i)
        RunFrame();
}

void Application::RunFor(double seconds) {
    // Sixty frames of 1/60 may add up to just under 1; the slack avoids an extra frame.
    double end = Time::time + seconds - 1e-9;
    while (Time::time < end && !quit_)
        RunFrame();
}

bool Application::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    double end = Time::time + maxSeconds;
    while (!done()) {
        // Tested after done, so a condition met by the last frame still returns true.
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
    // Set before the callbacks, so a Shutdown called from one of them returns at once.
    shutDown_ = true;
    World::Default().ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it)
        (*it)->Shutdown();
}

}  // namespace wb
