// The --autoplay player: plays the levels through pointer taps on the real buttons, as a
// person would. In each level it picks the level's working bottle and presses next step,
// presses the colours one after the other (the next one once the last has run out), picks
// the first decoration and presses next level. It plays four levels from the one it finds
// first (1, 2, 3, 4 from the start screen; 3, 4, 1, 2 from a stored level 3) and stops when
// that level has opened again; a level that does not reach its next-level button within the
// time limit stops it with a failure. A run limit (--max-seconds) ends it early, as asked.
//
//   AutoplayOptions options;
//   bool ok = RunAutoplay(app, options);   // prints one line per finished level
//
// A caller that runs the frames itself (a browser's frame callback) starts the driver with
// StartAutoplay, runs frames while AutoplayGoesOn, and ends with EndAutoplay.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wb {

class Application;
class GameController;
class GameObject;
class UIManager;

// How a tap reaches the buttons: straight to the user interface's event system, or as
// injected pointer clicks or finger touches through the input module (both need the input
// system and the bridge from input to the event system in the application).
enum class TapRoute { Auto, EventSystem, InputInjector, Touch };

struct AutoplayOptions {
    int firstScene = 0;               // scene RunAutoplay opens (-1: leave the scene as it is)
    double levelTimeLimit = 300;      // game seconds a level may take to show its next-level button
    double tapInterval = 0.25;        // game seconds between two taps
    TapRoute route = TapRoute::Auto;  // Auto: the injector when the application has the bridge
    double maxSeconds = 0;            // game seconds of the whole run (0: no limit)
    // Where report lines go; stdout when empty (RunAutoplay), stderr for the failure.
    std::function<void(const std::string&)> print;
};

class AutoplayDriver : public EngineSystem {
public:
    static constexpr int kLevelsToPlay = 4;

    // `levelFinished` hears of every level whose next-level button was pressed (its number
    // and the game seconds it took); `finished` hears once of the end: exit code 0 when the
    // first level played has opened again after four levels, 1 with a message when a level
    // ran out of time.
    using LevelFinished = std::function<void(int level, double seconds)>;
    using Finished = std::function<void(int exitCode, const std::string& message)>;
    AutoplayDriver(const AutoplayOptions& options, LevelFinished levelFinished, Finished finished);

    const char* Name() const override { return "Autoplay"; }
    void BeginFrame() override;

    bool Done() const { return done_; }
    int ExitCode() const { return exitCode_; }
    const AutoplayOptions& options() const { return options_; }
    // Game time after which the run stops: the time limit of every level, or the run's own.
    double Deadline() const { return deadline_; }
    void SetDeadline(double time) { deadline_ = time; }
    const std::vector<int>& FinishedLevels() const { return finishedLevels_; }

private:
    struct Target {
        GameObject* button = nullptr;
        bool isNextLevel = false;
        bool isBottle = false;
    };
    void OnLevelOpened(GameController& game);
    std::optional<Target> NextTarget(GameController& game, UIManager& ui);
    std::optional<Target> ColourToPress(UIManager& ui) const;
    void Press(const Target& target);
    // The one place a tap is made.
    void Tap(const Vector2& pixel);
    void Finish(int exitCode, const std::string& message);

    AutoplayOptions options_;
    LevelFinished levelFinished_;
    Finished finished_;
    Ref<GameController> level_;
    int levelNumber_ = 0;
    int firstLevel_ = 0;  // the level the run began with, due again after four
    double levelStart_ = 0;
    bool reachedNextLevel_ = false;
    bool pressedNextLevel_ = false;
    double bottleTappedAt_ = -1;
    double nextTapAt_ = 0;
    double waitingSince_ = 0;
    std::optional<Vector2> pendingRelease_;  // a tap's lift, due next frame
    std::vector<int> finishedLevels_;
    bool done_ = false;
    int exitCode_ = 0;
    double deadline_ = 0;
};

// Adds an AutoplayDriver to `app` and opens the first scene. The driver prints one line per
// finished level and, on failure, a message on stderr, and asks the application to quit
// with the exit code.
AutoplayDriver* StartAutoplay(Application& app, const AutoplayOptions& options);
// Whether another frame should run: the driver is not done, nobody asked to quit, and
// neither the time limit of every level nor the run's own limit has passed.
bool AutoplayGoesOn(const Application& app, const AutoplayDriver& driver);
// The end of a run. True when the four levels were played and the first one opened again,
// or when the run's limit ended it before (a line says so); a driver not done otherwise
// stopped too early (one line on stderr, exit code 1).
bool EndAutoplay(Application& app, const AutoplayDriver& driver);

// StartAutoplay, frames while AutoplayGoesOn, EndAutoplay.
bool RunAutoplay(Application& app, const AutoplayOptions& options);

}  // namespace wb
