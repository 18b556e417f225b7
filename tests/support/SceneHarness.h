// Test fixture that gives a fresh engine state (world, time, tweens, scenes, log, settings
// in a temporary folder) and a headless application on a virtual clock, so a behaviour test
// reads like the behaviour:
//   SceneHarness h;            // 1/60 s frames, 0.02 s fixed steps
//   h.LoadScene(1);            // a scene of assets/Scenes/BuildScenes.json
//   h.RunFor(2.0);
#pragma once

#include <functional>
#include <string>

#include "engine/app/Application.h"

namespace wb::test {

class SceneHarness {
public:
    explicit SceneHarness(double frameLength = 1.0 / 60.0, float fixedStep = 0.02f);
    ~SceneHarness();

    Application& app() { return app_; }
    const std::string& dataDir() const { return dataDir_; }

    // Requests scene `index` and runs the frame that loads it.
    void LoadScene(int index);
    void RunFrame() { app_.RunFrame(); }
    void RunFrames(int n) { app_.RunFrames(n); }
    void RunFor(double seconds) { app_.RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        return app_.RunUntil(done, maxSeconds);
    }

private:
    Application app_;
    std::string dataDir_;
};

// Resets every engine singleton to its starting state (used by the harness).
void ResetEngineState();
// A new empty temporary folder.
std::string MakeTempDir(const std::string& prefix = "wb-test");

}  // namespace wb::test
