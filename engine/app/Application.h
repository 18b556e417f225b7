// The frame loop. RunFrame() does one frame and returns, so a desktop main calls it in a
// loop and a browser from its frame callback; nothing in it blocks.
//
// Frame order:
//   1. time advances (virtual clock of fixed frame length when headless, else wall clock)
//   2. systems: BeginFrame (input is sampled)
//   3. Start of components that have not started
//   4. fixed steps: accumulated scaled time (at most a third of a second per frame) is spent
//      in steps of Time::fixedDeltaTime; each step runs Start of new components, every
//      FixedUpdate, the systems' FixedStep (physics), then AfterFixedStep (contacts)
//   5. Start of new components, Update, systems' AfterUpdate (pointer events)
//   6. tweens, then timed sequences
//   7. LateUpdate, then systems' Render
//   8. destruction of what was destroyed this frame, then a requested scene load
//   9. systems: EndFrame; a SIGTERM or SIGINT that arrived (StopSignals) quits here, once
//      the frame is whole
// Within a phase, components are called in creation order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"

namespace wb {

class EngineContext;
class World;
struct TimeState;

class Application {
public:
    // Runs in the current engine context, which must outlive it.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application of the current engine context, or nullptr.
    static Application* Current();

    // Systems run in the order added; the application owns them.
    EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Virtual clock (the default): every frame lasts `frameLength` seconds.
    void UseVirtualClock(double frameLength = 1.0 / 60.0);
    // Wall clock: a frame lasts as long as it took (at most a quarter second).
    void UseRealClock();
    bool UsesVirtualClock() const { return virtualClock_; }
    double FrameLength() const { return frameLength_; }

    void RunFrame();
    void RunFrames(int frames);
    // Opens the scene requested with SceneManager::LoadScene now rather than at the end of
    // the next frame (a program's first scene, so that its first frame already shows it).
    void LoadPendingScene();
    // Runs frames until `seconds` of game time have passed.
    void RunFor(double seconds);
    // Runs until `done` holds or `maxSeconds` of game time pass; true if `done` held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quit_; }
    int ExitCode() const { return exitCode_; }
    // Calls OnApplicationQuit and shuts the systems down (once).
    void Shutdown();

private:
    double NextFrameSeconds();
    void RunFixedSteps(TimeState& time, World& world);

    EngineContext& context_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    bool virtualClock_ = true;
    double frameLength_ = 1.0 / 60.0;
    double lastWall_ = -1;
    double accumulator_ = 0;
    bool quit_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    int exitCode_ = 0;
};

}  // namespace wb
