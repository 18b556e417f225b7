// The stored level and the scene opened: the start screen, the level a scene plays, and the
// next-level button.
#include "engine/analytics/EventLog.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "game/LevelProgress.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

using LevelProgressTest = GameSceneTest;

TEST(LevelProgressRule, NextLevelWrapsAfterTheFourth) {
    EXPECT_EQ(LevelProgress::Next(1), 2);
    EXPECT_EQ(LevelProgress::Next(2), 3);
    EXPECT_EQ(LevelProgress::Next(3), 4);
    EXPECT_EQ(LevelProgress::Next(4), 1);
}

TEST_F(LevelProgressTest, StartScreenStoresLevelOneAndOpensSceneOneAfterAThirdOfASecond) {
    for (int earlierRun : {0, 3}) {  // first run ever, and a run after one that stopped at 3
        StoreLevel(earlierRun);
        h.LoadScene(0);
        RunFor(0.26);
        EXPECT_EQ(SceneManager::ActiveScene().buildIndex, 0);
        EXPECT_EQ(Settings::GetInt("levelPart"), earlierRun);
        RunFor(0.1);
        EXPECT_EQ(Settings::GetInt("levelPart"), 1);
        EXPECT_EQ(SceneManager::ActiveScene().buildIndex, 1);
        h.RunFrame();
        EXPECT_TRUE(game().IsWaterBaby());
    }
}

TEST_F(LevelProgressTest, StartScreenStartsTheAttributionService) {
    h.LoadScene(0);
    RunFor(0.4);
    int starts = 0;
    for (const LoggedEvent& e : EventLog::ReadAll())
        if (e.service == "attribution" && e.name == "start") ++starts;
    EXPECT_EQ(starts, 1);
}

TEST_F(LevelProgressTest, LevelSceneWithNothingStoredPlaysLevelOne) {
    Open(2);
    EXPECT_EQ(game().Level(), 1);
    EXPECT_TRUE(game().IsWaterBaby());
    EXPECT_FALSE(game().IsLiquid());
    EXPECT_EQ(ui().Speed(), 0.0018f);
}

TEST_F(LevelProgressTest, TheStoredLevelNotTheOpenSceneDecidesTheMode) {
    StoreLevel(1);
    Open(3);
    EXPECT_EQ(game().Level(), 1);
    EXPECT_TRUE(game().IsWaterBaby());
    EXPECT_FALSE(game().IsSand());
    EXPECT_TRUE(game().Shield()->activeSelf());
    EXPECT_EQ(box().speedPerStep(), 0.0023f);
}

struct ModeCase {
    int level;
    bool waterBaby, liquid, sand, christmas;
    float gaugeDrain, boxRise;
};

TEST_F(LevelProgressTest, EachLevelSetsItsModeAndSpeeds) {
    const ModeCase cases[] = {
        {1, true, false, false, false, 0.0018f, 0.0023f},
        {2, false, true, false, false, 0.002f, 0.0f},  // the box keeps the rise it has
        {3, false, false, true, false, 0.0036f, 0.0052f},
        {4, false, false, false, true, 0.0025f, 0.00198f},
    };
    for (const ModeCase& c : cases) {
        OpenLevel(c.level);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(game().IsWaterBaby(), c.waterBaby);
        EXPECT_EQ(game().IsLiquid(), c.liquid);
        EXPECT_EQ(game().IsSand(), c.sand);
        EXPECT_EQ(game().IsChristmas(), c.christmas);
        EXPECT_EQ(ui().Speed(), c.gaugeDrain);
        EXPECT_EQ(box().speedPerStep(), c.boxRise);
        EXPECT_EQ(game().Shield()->activeSelf(), c.level == 1);
        EXPECT_FALSE(game().dust->activeSelf());
        EXPECT_FALSE(game().BallBreak()->activeSelf());
        // The lamp hangs on the camera, hidden.
        EXPECT_EQ(game().Lamp()->transform().parent()->gameObject()->name, "Main Camera");
        EXPECT_FALSE(game().Lamp()->activeSelf());
    }
}

// A stored value the game never writes would leave a level with no mode and no button that
// answers; it plays level 1, as a missing one does, and the next level after it is 2.
TEST_F(LevelProgressTest, AStoredLevelOutsideOneToFourPlaysLevelOne) {
    for (int stored : {7, -3, 5}) {
        SCOPED_TRACE(stored);
        StoreLevel(stored);
        Open(1);
        EXPECT_EQ(game().Level(), 1);
        EXPECT_TRUE(game().IsWaterBaby());
        EXPECT_EQ(ui().Speed(), 0.0018f);
        EXPECT_NE(game().WaterTube(), nullptr);
        EXPECT_FALSE(game().dust->activeSelf());
        Find("Canvas/NextLevel")->SetActive(true);
        Click("Canvas/NextLevel");
        EXPECT_EQ(Settings::GetInt("levelPart"), 2);
    }
}

// A fixed object the scene lacks stops only the step that needs it: without "Bg" (or the
// lamp, or the shield) the mode is still set up and the level plays on.
TEST_F(LevelProgressTest, AMissingFixedObjectStopsOnlyItsOwnStep) {
    for (const char* missing : {"Bg", "Lamp", "Shield", "BallBreak"}) {
        SCOPED_TRACE(missing);
        StoreLevel(3);
        h.LoadScene(3);                   // loaded; its components start on the next frame
        Find(missing)->SetActive(false);  // hidden objects are not found by name
        h.RunFrame();
        EXPECT_TRUE(game().IsSand());
        EXPECT_EQ(ui().Speed(), 0.0036f);
        EXPECT_EQ(box().speedPerStep(), 0.0052f);
        EXPECT_NE(game().WaterTube(), nullptr);
        EXPECT_FALSE(game().dust->activeSelf());
        ChooseAndPlace("Bottle1");
        Click("Canvas/SelectColor/Color1");
        EXPECT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 3.0));
    }
}

TEST_F(LevelProgressTest, NextLevelStoresAndOpensTheNextLevelWrappingAfterFour) {
    const int expected[] = {0, 2, 3, 4, 1};
    for (int level = 1; level <= 4; ++level) {
        OpenLevel(level);
        SCOPED_TRACE(level);
        Debug::Clear();
        Find("Canvas/NextLevel")->SetActive(true);  // as the final show does
        Click("Canvas/NextLevel");
        EXPECT_EQ(Settings::GetInt("levelPart"), expected[level]);
        h.RunFrame();
        EXPECT_EQ(SceneManager::ActiveScene().buildIndex, expected[level]);
        // The level-achieved event goes to a service that was never initialised here.
        EXPECT_EQ(Debug::Count("Facebook SDK Has Not Initialize!"), 1);
        h.RunFrame();
        EXPECT_EQ(game().Level(), expected[level]);
    }
}

}  // namespace
}  // namespace wb::test
