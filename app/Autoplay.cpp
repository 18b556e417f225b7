/*
 * Plays the game by finding the button a player would press and tapping its centre. On each frame
 * BeginFrame lifts an unfinished tap, notices a newly opened level, checks the time limits and
 * then passes NextTarget's choice to Press, which taps through the chosen route. StartAutoplay
 * comes first, because it settles the route, the printer and the deadline that the later calls
 * rely on. Finish records the result, and EndAutoplay turns it, or a stop without one, into the
 * return value.
 */
#include "app/Autoplay.h"

#include "app/SelfPlay.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "game/GameController.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

constexpr float kGaugeFull = 1.0f;
constexpr float kBottleSettleTime = 1.2f;  // the chosen bottle slides in for 1 s
constexpr double kStartScreenLimit = 30;   // game seconds for the start screen to open level 1

// The bottle button that answers in each level (index into the interface's bottle list);
// level 1 brings its own bottle.
int WorkingBottle(int level) {
    // The value -1 means there is no bottle to tap; NextTarget tests for it before indexing the
    // bottle list.
    switch (level) {
        case 2:
            return 2;
        case 3:
        case 4:
            return 0;
        default:
            return -1;
    }
}

// A null object counts as not shown, so NextTarget can test widgets that are not set.
bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

template <class T>
GameObject* ObjectOf(const Ref<T>& widget) {
    return widget ? widget->gameObject() : nullptr;
}

// One decimal place: 30 becomes "30.0" and 12.34 becomes "12.3".
std::string Seconds(double s) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << s;
    return out.str();
}

}  // namespace

AutoplayDriver::AutoplayDriver(const AutoplayOptions& options, LevelFinished levelFinished,
                               Finished finished)
    : options_(options), levelFinished_(std::move(levelFinished)), finished_(std::move(finished)) {
    // The wait for the first level counts from here, not from game time zero, so an application
    // that has already been running gets the full 30 seconds.
    waitingSince_ = Time::time;
}

void AutoplayDriver::BeginFrame() {
    if (done_) return;
    // The second half of a tap takes a whole frame and comes before the look at the controller, so
    // the lift is sent even if the press has closed the level.
    if (pendingRelease_) {
        if (options_.route == TapRoute::Touch)
            InputInjector::Touch(0, TouchPhase::Ended, *pendingRelease_);
        else
            EventSystem::PointerUp(*pendingRelease_);
        pendingRelease_.reset();
        return;
    }
    GameController* game = GameController::Instance();
    if (!game) {
        // Applies only before the first level. Between later levels the controller may be missing
        // for a while without failing the run here; the overall deadline still bounds that wait.
        if (levelNumber_ == 0 && Time::time - waitingSince_ > kStartScreenLimit)
            Finish(1, "autoplay: no level opened within " + Seconds(kStartScreenLimit) + " s");
        return;
    }
    // Compares controllers, not level numbers, so a level that opens again under a new controller
    // also counts as an opening. OnLevelOpened may finish the run, hence the second test of done_.
    if (game != level_.Get()) OnLevelOpened(*game);
    if (done_) return;
    UIManager* ui = game->Ui();
    if (!ui) return;
    // Once the next-level button has been seen, this limit no longer applies to the level.
    if (!reachedNextLevel_ && Time::time - levelStart_ > options_.levelTimeLimit) {
        Finish(1, "autoplay: level " + std::to_string(levelNumber_) +
                      " did not reach its next-level button within " +
                      Seconds(options_.levelTimeLimit) + " s of game time");
        return;
    }
    if (Time::time < nextTapAt_) return;
    if (auto target = NextTarget(*game, *ui)) Press(*target);
}

void AutoplayDriver::OnLevelOpened(GameController& game) {
    // The last level's controller is gone with its scene; its number is what remains.
    if (levelNumber_ != 0 && pressedNextLevel_) {
        // Only a level left through its next-level button counts. The time reported runs until the
        // next controller is seen, so it includes the change of scene.
        finishedLevels_.push_back(levelNumber_);
        if (levelFinished_) levelFinished_(levelNumber_, Time::time - levelStart_);
    }
    level_ = &game;
    levelNumber_ = game.Level();
    if (firstLevel_ == 0) firstLevel_ = levelNumber_;
    levelStart_ = Time::time;
    reachedNextLevel_ = false;
    pressedNextLevel_ = false;
    bottleTappedAt_ = -1;
    // Tested after the new level's number is stored. Starting at level 3, the list holds 3, 4, 1,
    // 2 when the fifth opening comes; that must be level 3 again for exit code 0.
    if (static_cast<int>(finishedLevels_.size()) >= kLevelsToPlay) {
        std::string first = std::to_string(firstLevel_);
        if (levelNumber_ == firstLevel_)
            Finish(0, "autoplay: four levels played from level " + first + ", level " + first +
                          " open again");
        else
            Finish(1, "autoplay: after four levels level " + std::to_string(levelNumber_) +
                          " opened instead of level " + first);
    }
}

// What a player would press now, looking at the buttons shown: next level, a decoration,
// a colour, next step or the bottle, in that order.
std::optional<AutoplayDriver::Target> AutoplayDriver::NextTarget(GameController& game,
                                                                 UIManager& ui) {
    if (Shown(ObjectOf(ui.nextLevel))) {
        // Set on sight and not on the press, which is what switches off the level time limit in
        // BeginFrame.
        reachedNextLevel_ = true;
        return Target{ObjectOf(ui.nextLevel), true, false};
    }
    if (Shown(ui.selectDecoration))
        if (Transform* first = ui.selectDecoration->transform().Find("Decoration1"))
            return Target{first->gameObject(), false, false};
    // While the colour panel is shown its answer is final: an empty result means wait, and neither
    // next step nor a bottle is considered.
    if (Shown(ui.selectColor)) return ColourToPress(ui);
    // A negative bottleTappedAt_ means no bottle was tapped in this level. After a tap at 10.0 s,
    // next step becomes eligible at about 11.2 s.
    bool settled = bottleTappedAt_ >= 0 && Time::time - bottleTappedAt_ >= kBottleSettleTime;
    if (Shown(ObjectOf(ui.nextStep)) && ui.CurrentBottle() && settled)
        return Target{ObjectOf(ui.nextStep), false, false};
    int bottle = WorkingBottle(game.Level());
    if (Shown(ui.selectBottle) && !ui.CurrentBottle() && bottle >= 0 &&
        bottle < static_cast<int>(ui.bottles.size()))
        return Target{ObjectOf(ui.bottles[bottle]), false, true};
    return std::nullopt;
}

// The first colour whose gauge is still full, once no other gauge is draining.
std::optional<AutoplayDriver::Target> AutoplayDriver::ColourToPress(UIManager& ui) const {
    // This pass must cover all gauges before one is chosen. With fills of 1 and 0.5, and kUsedUp
    // below 0.5, the driver waits; otherwise it would press the full colour while the other still
    // drains.
    for (const Ref<Image>& gauge : ui.colors) {
        if (!gauge) continue;
        float fill = gauge->fillAmount();
        if (fill > UIManager::kUsedUp && fill < kGaugeFull) return std::nullopt;
    }
    for (const Ref<Image>& gauge : ui.colors)
        if (gauge && gauge->fillAmount() >= kGaugeFull && Shown(gauge->gameObject()))
            return Target{gauge->gameObject(), false, false};
    return std::nullopt;
}

void AutoplayDriver::Press(const Target& target) {
    auto* rect = target.button ? target.button->GetComponent<RectTransform>() : nullptr;
    // Without a rectangle nothing is tapped and nextTapAt_ stays as it was, so the driver tries
    // again on the next frame.
    if (!rect) return;
    Tap(rect->ScreenRect().center());
    nextTapAt_ = Time::time + options_.tapInterval;
    if (target.isNextLevel) pressedNextLevel_ = true;
    if (target.isBottle) bottleTappedAt_ = Time::time;
}

void AutoplayDriver::Tap(const Vector2& pixel) {
    // Click gets no separate lift from this driver. The other routes send only the press here and
    // leave the lift to BeginFrame.
    if (options_.route == TapRoute::InputInjector) {
        InputInjector::Click(0, pixel);
        return;
    }
    if (options_.route == TapRoute::Touch)
        InputInjector::Touch(0, TouchPhase::Began, pixel);
    else
        EventSystem::PointerDown(pixel);
    pendingRelease_ = pixel;  // released on the next frame, as a finger lifts
}

void AutoplayDriver::Finish(int exitCode, const std::string& message) {
    done_ = true;
    exitCode_ = exitCode;
    if (finished_) finished_(exitCode, message);
}

AutoplayDriver* StartAutoplay(Application& app, const AutoplayOptions& options) {
    AutoplayOptions resolved = options;
    // Must be settled before the driver copies the options: Tap has no case for Auto and would
    // treat it as EventSystem.
    if (resolved.route == TapRoute::Auto)
        resolved.route =
            app.FindSystem<UiInputSystem>() ? TapRoute::InputInjector : TapRoute::EventSystem;
    // EndAutoplay calls print through the driver's options without testing it, so it has to be
    // filled in here.
    if (!resolved.print) resolved.print = PrintLine;
    auto print = resolved.print;
    auto* driver = static_cast<AutoplayDriver*>(app.AddSystem(std::make_unique<AutoplayDriver>(
        resolved,
        [print](int level, double seconds) {
            print("autoplay: level " + std::to_string(level) + " finished in " + Seconds(seconds) +
                  " s of game time");
        },
        QuitWithMessage(app, print))));
    if (resolved.firstScene >= 0) SceneManager::LoadScene(resolved.firstScene);
    app.LoadPendingScene();
    // With the default 300 s per level and a start at time 0, this gives 30 + 5 * 300 = 1530 s.
    // The fifth share leaves room beyond the four levels played. maxSeconds is compared with the
    // game clock itself, not with time since the start.
    double limit = Time::time + kStartScreenLimit +
                   (AutoplayDriver::kLevelsToPlay + 1) * resolved.levelTimeLimit;
    if (resolved.maxSeconds > 0) limit = std::min(limit, resolved.maxSeconds);
    driver->SetDeadline(limit);
    return driver;
}

bool AutoplayGoesOn(const Application& app, const AutoplayDriver& driver) {
    return !driver.Done() && !app.QuitRequested() && Time::time < driver.Deadline();
}

bool EndAutoplay(Application& app, const AutoplayDriver& driver) {
    const AutoplayOptions& o = driver.options();
    // Checked before the general failure, since reaching the requested limit is a success. A quit
    // at 20 s with maxSeconds at 60 does not match and falls through to exit code 1.
    if (!driver.Done() && o.maxSeconds > 0 && Time::time >= o.maxSeconds) {
        o.print("autoplay: stopped at the run's limit of " + Seconds(o.maxSeconds) +
                " s of game time, " + std::to_string(driver.FinishedLevels().size()) +
                " level(s) finished");
        app.Quit(0);
        return true;
    }
    if (!driver.Done()) {
        std::fprintf(stderr, "autoplay: stopped before the four levels were played\n");
        app.Quit(1);
        return false;
    }
    return driver.ExitCode() == 0;
}

bool RunAutoplay(Application& app, const AutoplayOptions& options) {
    AutoplayDriver* driver = StartAutoplay(app, options);
    while (AutoplayGoesOn(app, *driver))
        app.RunFrame();
    return EndAutoplay(app, *driver);
}

}  // namespace wb
