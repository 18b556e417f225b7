// The autoplay player end to end, headless with rendering off: from the start screen it
// plays levels 1, 2, 3 and 4 through taps on the real buttons and stops once level 1 has
// opened again, leaving level 1 stored and the four level-achieved events in the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/analytics/AnalyticsClients.h"
#include "engine/analytics/AnalyticsSystem.h"
#include "engine/analytics/EventLog.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/settings/Settings.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UiInputSystem.h"
#include "game/GameComponents.h"
#include "game/LevelProgress.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {
namespace {

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() {
        RegisterEngineComponents();
        RegisterGameComponents();
        InstallEngineLinks();
        h.app().AddSystem(std::make_unique<AnalyticsSystem>());
        h.app().AddSystem(std::make_unique<PhysicsSystem>());
    }

    // Reopens the settings database from its file, as a later run would see it.
    void Reopen() {
        Settings::Close();
        ASSERT_TRUE(Settings::Open(h.dataDir()));
    }
    static std::vector<std::string> LevelAchievedParams() {
        std::vector<std::string> params;
        for (const LoggedEvent& e : EventLog::ReadAll())
            if (e.name == "fb_mobile_level_achieved") params.push_back(e.params);
        return params;
    }

    SceneHarness h;
    std::vector<std::string> lines;
};

TEST_F(AutoplayTest, PlaysTheFourLevelsAndReopensLevelOne) {
    AutoplayOptions options;
    options.print = [this](const std::string& line) { lines.push_back(line); };
    ASSERT_TRUE(RunAutoplay(h.app(), options));
    EXPECT_EQ(h.app().ExitCode(), 0);
    ASSERT_EQ(lines.size(), 5u);
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(
            lines[level - 1].rfind("autoplay: level " + std::to_string(level) + " finished", 0), 0u)
            << lines[level - 1];

    Reopen();
    EXPECT_EQ(Settings::GetInt(LevelProgress::kKey), 1);
    EXPECT_EQ(LevelAchievedParams(),
              (std::vector<std::string>{R"({"fb_level":"1"})", R"({"fb_level":"2"})",
                                        R"({"fb_level":"3"})", R"({"fb_level":"4"})"}));
}

// Started in a level scene with level 3 stored, it plays 3, 4, 1 and 2 and stops once level
// 3 has opened again.
TEST_F(AutoplayTest, PlaysFourLevelsFromTheStoredLevelBackToIt) {
    Settings::SetInt(LevelProgress::kKey, 3);
    AutoplayOptions options;
    options.firstScene = 3;
    options.print = [this](const std::string& line) { lines.push_back(line); };
    ASSERT_TRUE(RunAutoplay(h.app(), options)) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(h.app().ExitCode(), 0);
    ASSERT_EQ(lines.size(), 5u);
    const int order[] = {3, 4, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].rfind("autoplay: level " + std::to_string(order[i]) + " finished", 0),
                  0u)
            << lines[i];
    EXPECT_EQ(lines[4], "autoplay: four levels played from level 3, level 3 open again");
    Reopen();
    EXPECT_EQ(Settings::GetInt(LevelProgress::kKey), 3);
}

// The run's own limit ends it where it is, as asked, and says so.
TEST_F(AutoplayTest, StopsAtTheRunsTimeLimit) {
    AutoplayOptions options;
    options.maxSeconds = 20;
    options.print = [this](const std::string& line) { lines.push_back(line); };
    EXPECT_TRUE(RunAutoplay(h.app(), options));
    EXPECT_EQ(h.app().ExitCode(), 0);
    EXPECT_GE(Time::time, 20.0);
    EXPECT_LT(Time::time, 20.1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "autoplay: stopped at the run's limit of 20.0 s of game time, 0 level(s) finished");
}

// With the input system and its bridge to the user interface in the application, the taps
// go the way a person's do: as pointer input, routed to the buttons by the bridge.
// With the input system and its bridge to the user interface in the application, the taps
// go the way a person's do, as pointer input routed to the buttons by the bridge: the four
// levels finish by mouse clicks alone and by finger touches alone.
class AutoplayInputTest : public AutoplayTest, public ::testing::WithParamInterface<TapRoute> {};

TEST_P(AutoplayInputTest, PlaysTheFourLevelsThroughTheBridge) {
    h.app().AddSystem(std::make_unique<InputSystem>());
    h.app().AddSystem(std::make_unique<UiInputSystem>());
    AutoplayOptions options;
    options.route = GetParam();
    options.print = [this](const std::string& line) { lines.push_back(line); };
    ASSERT_TRUE(RunAutoplay(h.app(), options));
    EXPECT_EQ(lines.size(), 5u);
    Reopen();
    EXPECT_EQ(LevelAchievedParams().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Routes, AutoplayInputTest,
                         ::testing::Values(TapRoute::InputInjector, TapRoute::Touch),
                         [](const auto& info) {
                             return info.param == TapRoute::Touch ? "Touches" : "Clicks";
                         });

TEST_F(AutoplayTest, ALevelThatCannotFinishStopsWithAClearMessage) {
    AutoplayOptions options;
    options.levelTimeLimit = 5;  // far too short for level 1's staging and pouring
    options.print = [this](const std::string& line) { lines.push_back(line); };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RunAutoplay(h.app(), options));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(h.app().ExitCode(), 1);
    EXPECT_NE(err.find("autoplay: level 1 did not reach its next-level button within 5.0 s"),
              std::string::npos)
        << err;
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace wb::test
