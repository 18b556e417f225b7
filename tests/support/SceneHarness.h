// Test fixture that gives a fresh engine (an engine context of its own: world, time,
// tweens, scenes, log, settings in a temporary folder) and a headless application on a
// virtual clock, so a behaviour test reads like the behaviour:
//   SceneHarness h;            // 1/60 s frames, 0.02 s fixed steps
//   h.LoadScene(1);            // a scene of assets/Scenes/BuildScenes.json
//   h.RunFor(2.0);
// Dropping it drops the context: every object is destroyed and the settings file closed
// before the folder goes. NewRun does the same and starts again in the same folder, as the
// program's next start would.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/EngineContext.h"

namespace wb::test {

// A new empty temporary folder.
std::string MakeTempDir(const std::string& prefix = "wb-test");

// A temporary folder removed with everything in it when this is dropped.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "wb-test") : path_(MakeTempDir(prefix)) {}
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class SceneHarness {
public:
    explicit SceneHarness(double frameLength = 1.0 / 60.0, float fixedStep = 0.02f);
    ~SceneHarness();

    Application& app() { return *app_; }
    const std::string& dataDir() const { return dataDir_.path(); }

    // Requests scene `index` and runs the frame that loads it.
    void LoadScene(int index);
    void RunFrame() { app_->RunFrame(); }
    void RunFrames(int n) { app_->RunFrames(n); }
    void RunFor(double seconds) { app_->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        return app_->RunUntil(done, maxSeconds);
    }
    // Ends this run (the application, then the context with everything in it) and starts a
    // new one on the same settings folder: a new context and an application without the
    // systems added to the last one.
    void NewRun();

private:
    void Start();

    double frameLength_;
    float fixedStep_;
    // In this order: the folder outlives the context, the context the application.
    TempFolder dataDir_;
    std::unique_ptr<EngineContext> context_;
    std::unique_ptr<Application> app_;
};

}  // namespace wb::test
