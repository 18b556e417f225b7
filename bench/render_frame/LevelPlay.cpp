/*
 * Drives one level from scene load to the moment to be measured. Start() builds the harness, adds
 * the systems, then takes one of two routes, each opening the level first and advancing it by
 * running frames until a condition holds or its time limit passes. Each step returns false with a
 * reason in the error string, which ends the chain and makes Start() return nullptr. After that
 * the caller runs the frames, and InMoment() tells whether the state reached still holds.
 */
#include "bench/render_frame/LevelPlay.h"

#include <cstdlib>
#include <optional>

#include "app/GameSystems.h"
#include "engine/app/Application.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "game/GameController.h"
#include "game/LevelProgress.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

constexpr double kFrameLength = 1.0 / 60.0;
constexpr float kFixedStep = 0.02f;
constexpr double kBottleSettle = 1.2;  // the chosen bottle slides in for 1 s
constexpr double kStagingLimit = 20;   // level 1: bag, water babies, bowl, bottle
constexpr double kPanelLimit = 5;
constexpr double kPourStartLimit = 5;  // a colour pours 1.6 s after its press
constexpr int kChristmasLevel = 4;

// The bottle button that answers in each level; level 1 brings its own bottle.
const char* WorkingBottle(int level) {
    // Indexed by level number, so entry 0 is only a filler: level 2 gives "Bottle3", levels 3 and
    // 4 give "Bottle1".
    static const char* const kButtons[] = {"", "", "Bottle3", "Bottle1", "Bottle1"};
    return level >= 2 && level <= 4 ? kButtons[level] : "";
}

// Returns false in every case, so a step can report and leave in one statement; a null error
// pointer drops the message.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

LevelPlay::LevelPlay(const Options& options) : options_(options) {}

// Defined here because the header only forward-declares SceneHarness, and destroying the
// unique_ptr needs the complete type.
LevelPlay::~LevelPlay() = default;

Application& LevelPlay::app() {
    return harness_->app();
}

std::unique_ptr<LevelPlay> LevelPlay::Start(const Options& options, std::string* error) {
    std::unique_ptr<LevelPlay> play(new LevelPlay(options));
    play->harness_ = std::make_unique<test::SceneHarness>(kFrameLength, kFixedStep);
    RegisterEverything();  // the links between modules are the harness's context's
    if (!play->AddSystems(error)) return nullptr;
    bool reached = options.moment == Moment::FirstPour ? play->ReachFirstPour(error)
                                                       : play->ReachSwelling(error);
    // The conditional expression would otherwise try to copy the unique_ptr, so the move has to be
    // explicit.
    return reached ? std::move(play) : nullptr;
}

// The program's systems, in its order.
bool LevelPlay::AddSystems(std::string* error) {
    RenderOptions ro;
    ro.headless = true;
    ro.width = options_.width;
    ro.height = options_.height;
    std::string why;
    auto render = RenderSystem::Create(ro, &why);
    if (!render) return Fail(error, "no GL context: " + why);
    // The raw pointer is taken before ownership moves on below; render() dereferences it without a
    // check.
    render_ = render.get();
    Application& a = app();
    AddGameSystems(a, std::move(render), true);
    return true;
}

bool LevelPlay::OpenLevel(std::string* error) {
    // Stored before the scene loads, so code that reads the setting during loading finds this
    // level. The level number also serves as the scene's index.
    Settings::SetInt(LevelProgress::kKey, options_.level);
    harness_->LoadScene(options_.level);
    harness_->RunFrame();  // the scene's components start
    return GameController::Instance() || Fail(error, "the level has no game controller");
}

bool LevelPlay::ReachFirstPour(std::string* error) {
    if (!OpenLevel(error) || !PlaceBottle(error)) return false;
    if (options_.level != kChristmasLevel) {  // the Christmas ball pours by itself
        if (!WaitUntilShown("Canvas/SelectColor", kPanelLimit, error)) return false;
        if (!Click("Canvas/SelectColor/Color1", error)) return false;
    }
    if (!harness_->RunUntil([&] { return Pouring(); }, kPourStartLimit))
        return Fail(error, "the first pour did not start");
    harness_->RunFor(options_.lead);
    // A lead longer than the pour would leave nothing to measure, so the state is checked again
    // after it.
    if (!Pouring()) return Fail(error, "the first pour ended within the lead time");
    return true;
}

bool LevelPlay::ReachSwelling(std::string* error) {
    if (options_.level != 1) return Fail(error, "only level 1 has water babies to swell");
    if (!OpenLevel(error)) return false;
    GameController* game = GameController::Instance();
    // Swelling starts the moment, but InMoment() tests other things: the number of water babies
    // and the absence of a bottle. Hence the second check after the lead.
    if (!harness_->RunUntil([&] { return game->IsBiger(); }, kStagingLimit))
        return Fail(error, "the water babies did not start to swell");
    harness_->RunFor(options_.lead);
    if (!InMoment()) return Fail(error, "the bottle came within the lead time");
    return true;
}

bool LevelPlay::PlaceBottle(std::string* error) {
    if (options_.level == 1)  // the staging brings the bottle, then shows the colours
        return WaitUntilShown("Canvas/SelectColor", kStagingLimit, error);
    if (!Click(std::string("Canvas/SelectBottle/") + WorkingBottle(options_.level), error))
        return false;
    // The 1.2 s run leaves 0.2 s after the 1 s slide before the next button is pressed.
    harness_->RunFor(kBottleSettle);
    return Click("Canvas/NextStep", error);
}

bool LevelPlay::InMoment() const {
    if (options_.moment == Moment::FirstPour) return Pouring();
    GameController* game = GameController::Instance();
    // With the full count but a bottle already there, the moment is over; a missing controller
    // also gives false.
    return game && game->WaterBabys().size() == size_t(GameController::kWaterBabyCount) &&
           !game->GameBottle();
}

// Levels 1 to 3 pour while the controller feeds the bottle; the Christmas ball while its
// sand stream runs and the filling has not stopped.
bool LevelPlay::Pouring() const {
    GameController* game = GameController::Instance();
    if (!game) return false;
    if (options_.level != kChristmasLevel) return game->IsAddLiquid();
    GameObject* stream = game->MultipleParticle();
    return stream && stream->activeInHierarchy() && !game->AllStop();
}

GameObject* LevelPlay::Find(const std::string& path) {
    return World::Default().FindPath(path);
}

// Calls the button directly instead of injecting a tap, and does not check that it is showing, so
// waiting for it is up to the caller.
bool LevelPlay::Click(const std::string& path, std::string* error) {
    GameObject* o = Find(path);
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button) return Fail(error, "no button " + path);
    button->Click();
    return true;
}

// The object must already exist, even if hidden: a missing one fails at once instead of using up
// the time limit. Its pointer is held while frames run, so it must not be destroyed during the
// wait.
bool LevelPlay::WaitUntilShown(const std::string& path, double maxSeconds, std::string* error) {
    GameObject* o = Find(path);
    if (!o) return Fail(error, "no object " + path);
    if (!harness_->RunUntil([&] { return o->activeInHierarchy(); }, maxSeconds))
        return Fail(error, path + " did not show within " + std::to_string(maxSeconds) + " s");
    return true;
}

}  // namespace wb
