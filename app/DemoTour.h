// The --autoplay player of the demo and side scenes: it performs each demo as a person
// would, through injected pointer input, and checks that each gesture did what the player
// should see. In a section demo it presses on the model and drags (the cube grows, the pie's
// first plane turns, a tube widens), orbits with the secondary button, zooms with the wheel
// and with a two-finger pinch, pans by dragging the floor and hovers the model until its
// tooltip shows; in the spheres demo it watches the holes circle; in the side scenes it
// watches the rows being painted and drags the bow knot. Then it opens the next scene of
// the tour through the scene drop-down, and after the last one it stops with exit code 0
// (1, with a message, when a gesture showed nothing or a scene did not open).
//
//   DemoTourOptions options;
//   options.firstScene = SceneManager::FindBuildIndex("cube");
//   bool ok = RunDemoTour(app, options);   // prints one line per gesture
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SelfPlay.h"
#include "engine/app/EngineSystem.h"

namespace wb {

class Application;

struct DemoTourOptions {
    int firstScene = -1;    // the build index to start in (-1: leave the scene as it is)
    std::string framesDir;  // when set, a frame of every gesture's end is written here
    std::function<void(const std::string&)> print;  // report lines (stdout when empty)
};

// The scenes of the tour, in its order, by their short names.
const std::vector<std::string>& DemoTourScenes();
// Whether the scene at `buildIndex` is one the tour performs.
bool IsDemoTourScene(int buildIndex);

// One thing to do in a scene: `frames` frames of injected input (`act` is called with the
// frame number, 0 first, at the start of each), then `check` says what went wrong ("" when
// the gesture showed what it should).
struct TourStep {
    std::string name;
    int frames = 1;
    std::function<void(int frame)> act;
    std::function<std::string()> check;
};
// The steps of the scene whose short name is `scene` (empty for a scene outside the tour);
// the last step of each but the tour's last scene opens the next one.
std::vector<TourStep> TourStepsFor(const std::string& scene);

class DemoTourDriver : public EngineSystem {
public:
    using Finished = std::function<void(int exitCode, const std::string& message)>;
    DemoTourDriver(DemoTourOptions options, Finished finished);

    const char* Name() const override { return "DemoTour"; }
    void BeginFrame() override;
    bool Done() const { return done_; }
    int ExitCode() const { return exitCode_; }
    const std::vector<std::string>& Visited() const { return visited_; }

private:
    void OpenScene(const std::string& scene);
    void EndStep();
    void Finish(int exitCode, const std::string& message);

    DemoTourOptions options_;
    Finished finished_;
    std::string scene_;
    std::vector<TourStep> steps_;
    size_t step_ = 0;
    int frame_ = 0;
    std::vector<std::string> visited_;
    bool done_ = false;
    int exitCode_ = 0;
};

// Adds a DemoTourDriver, opens the first scene and runs frames until the tour is done (or
// a generous time limit passes); asks the application to quit with the exit code. Returns
// true when every scene of the tour from the first one on was performed.
bool RunDemoTour(Application& app, const DemoTourOptions& options);
// The same run for a caller that runs the frames itself (see SelfPlay.h).
SelfPlay StartDemoTour(Application& app, const DemoTourOptions& options);

}  // namespace wb
