/*
 * Performs the demo scenes one gesture at a time and stops at the first that fails its check.
 * DemoTourDriver::BeginFrame watches the active scene's name, loads that scene's steps when it
 * changes, and runs the current step's input frame by frame before EndStep checks it. The last
 * step of a scene leads to the next one, so the driver then idles until the name changes.
 * StartDemoTour wraps the driver in a SelfPlay, which RunDemoTour runs to its end.
 */
#include "app/DemoTour.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace wb {
namespace {

constexpr double kTourSecondsLimit = 600;  // game time; a tour takes well under a minute

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const std::vector<std::string>& DemoTourScenes() {
    // The order matters: EndStep ends the tour after the last entry.
    static const std::vector<std::string> scenes = {"Cube",    "Pie",   "Tubes",
                                                    "Spheres", "Paint", "Bowknot"};
    return scenes;
}

bool IsDemoTourScene(int buildIndex) {
    const std::string name = Lower(SceneManager::BuildName(buildIndex));
    const auto& scenes = DemoTourScenes();
    return std::any_of(scenes.begin(), scenes.end(),
                       [&](const std::string& s) { return !name.empty() && Lower(s) == name; });
}

DemoTourDriver::DemoTourDriver(DemoTourOptions options, Finished finished)
    : options_(std::move(options)), finished_(std::move(finished)) {}

void DemoTourDriver::BeginFrame() {
    if (done_) return;
    const std::string active = SceneManager::BuildName(SceneManager::ActiveScene().buildIndex);
    if (active != scene_) OpenScene(active);
    // OpenScene may have ended the tour. A step_ past the end means this scene is finished and the
    // next is awaited.
    if (done_ || step_ >= steps_.size()) return;
    TourStep& step = steps_[step_];
    // A step of 3 frames calls act with 0, 1 and 2, and the fourth call goes to EndStep, so no
    // input is injected on the checking frame.
    if (frame_ < step.frames) {
        if (step.act) step.act(frame_);
        ++frame_;
        return;
    }
    EndStep();
}

void DemoTourDriver::OpenScene(const std::string& scene) {
    scene_ = scene;
    steps_ = TourStepsFor(scene);
    step_ = 0;
    frame_ = 0;
    if (steps_.empty()) {
        Finish(1, "demo tour: scene \"" + scene + "\" is not part of the tour");
        return;
    }
    visited_.push_back(scene);
}

// The step's frames are over and their input has been seen: check what it showed.
void DemoTourDriver::EndStep() {
    TourStep& step = steps_[step_];
    std::string failure = step.check ? step.check() : std::string();
    if (!failure.empty()) {
        Finish(1, "demo tour: " + scene_ + ", " + step.name + ": " + failure);
        return;
    }
    if (options_.print) options_.print("demo tour: " + scene_ + ": " + step.name);
    // Reached only after a passed check. The first step of "Cube" is saved as "cube-1.png".
    if (!options_.framesDir.empty())
        if (auto* render = Application::Current()->FindSystem<RenderSystem>())
            render->SaveFrame(options_.framesDir + "/" + Lower(scene_) + "-" +
                              std::to_string(step_ + 1) + ".png");
    ++step_;
    frame_ = 0;
    if (step_ == steps_.size() && scene_ == DemoTourScenes().back())
        Finish(0, "demo tour: every demo performed");
}

void DemoTourDriver::Finish(int exitCode, const std::string& message) {
    done_ = true;
    exitCode_ = exitCode;
    if (finished_) finished_(exitCode, message);
}

SelfPlay StartDemoTour(Application& app, const DemoTourOptions& options) {
    DemoTourOptions resolved = options;
    if (!resolved.print) resolved.print = PrintLine;
    if (!resolved.framesDir.empty()) {
        // With an error_code, a directory that cannot be made does not throw, and the tour goes
        // on.
        std::error_code ec;
        std::filesystem::create_directories(resolved.framesDir, ec);
    }
    auto* driver = static_cast<DemoTourDriver*>(app.AddSystem(
        std::make_unique<DemoTourDriver>(resolved, QuitWithMessage(app, resolved.print))));
    if (resolved.firstScene >= 0) SceneManager::LoadScene(resolved.firstScene);
    app.LoadPendingScene();
    // The lambdas hold a plain pointer to a driver handed over to the application, so the returned
    // SelfPlay must not be used after that driver is gone.
    return TourRun(
        app, [driver] { return driver->Done(); }, [driver] { return driver->ExitCode(); },
        Time::time + kTourSecondsLimit, "demo tour: stopped before every demo was performed");
}

bool RunDemoTour(Application& app, const DemoTourOptions& options) {
    SelfPlay run = StartDemoTour(app, options);
    while (run.goesOn())
        app.RunFrame();
    return run.end();
}

}  // namespace wb
