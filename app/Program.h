// The program as an object with three steps, so that each target drives it its own way:
// Start builds it from the options (platform, settings, systems, first scene), Frame runs
// one frame, Stop shuts it down. The desktop main loops over Frame; a browser calls it once
// per animation frame. Quitting (the window closed, autoplay or a tour done, --max-seconds
// passed) makes Frame return false, and Stop then ends either cleanly, finishing the
// recordings, the dump and the state digest. The program owns the engine context everything
// runs in: made with the program, dropped by Stop (every object destroyed, the settings file
// closed), after the systems and before the platform.
//
//   Program program;
//   if (!program.Start(options)) return program.Stop();
//   while (program.Frame()) {}
//   return program.Stop();
//
// A browser page must not hold its main thread long, so it starts the program a part at a
// time (the platform, the settings, the systems, the first scene, then that scene's shaders
// a few at a time where they are compiled spread over frames), one part per animation frame:
// BeginStart, then StartStep until it says started or failed. Start does the same at once.
#pragma once

#include <memory>

#include "app/Options.h"
#include "app/SelfPlay.h"

namespace wb {

class Application;
class AudioRecorder;
class EngineContext;
class Platform;
class RunTools;

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // false (after a message on stderr) when the program cannot run; Stop gives the code.
    bool Start(const AppOptions& options);
    enum class StartProgress { kGoesOn, kStarted, kFailed };
    void BeginStart(const AppOptions& options);
    // The next part of the start; kFailed after a message on stderr, as Start's false.
    StartProgress StartStep();
    // One frame. false once the program is done; it then runs no more frames.
    bool Frame();
    // Shuts everything down once, keeping the settings; returns the exit code.
    int Stop();

    bool Running() const { return running_; }
    Platform* platform() const { return platform_.get(); }
    Application* app() const { return app_.get(); }
    // The 3D view's share of the resolution now (1 without a drawing render system).
    float renderScale() const;

private:
    bool Fail(const std::string& message);
    static constexpr int kStartParts = 5;
    static constexpr int kMaxShaderSteps = 600;
    bool StartPart(int part);
    bool StartPlatform();
    bool StartSettings();
    bool StartSystems();
    bool StartScene();
    bool WarmShaders();
    void StartRun(int scene, bool tour);

    AppOptions options_;
    std::unique_ptr<EngineContext> context_;   // current from the program's making to Stop
    std::unique_ptr<RunTools> tools_;          // --record, --replay, --dump and the state digest
    std::unique_ptr<AudioRecorder> recorder_;  // --record-audio
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Application> app_;
    SelfPlay run_;
    int startStep_ = 0;    // the part StartStep does next
    int shaderSteps_ = 0;  // WarmShaders calls so far
    bool started_ = false;
    bool running_ = false;
    bool stopped_ = false;
    int exitCode_ = 0;
};

// Start, Frame until done, Stop: the desktop and headless main loop.
int RunProgram(const AppOptions& options);

}  // namespace wb
