// What the game and the framework remember for a run lives in the run's engine context: a
// run that played a level with sound, analytics and a background task leaves nothing to the
// next context, which starts as a fresh program would.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "analytics/FacebookEventHelper.h"
#include "engine/settings/Settings.h"
#include "framework/async/Async.h"
#include "framework/async/Dispatcher.h"
#include "framework/sound/OrvSound2D.h"
#include "framework/springbone/SpringSkeleton.h"
#include "game/GameCues.h"
#include "game/GameSounds.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

class RunStateTest : public GameSceneTest {
protected:
    // Plays into level 3 with everything that keeps run state switched on.
    void PlayARun() {
        AddAnalytics();
        OrvSound2D::SetMuteSoundEffect(true);             // cached for the run...
        Settings::SetInt("isSound2DMuteSoundEffect", 0);  // ...so a change behind it is unseen
        ASSERT_TRUE(OrvSound2D::MuteSoundEffect());
        GameSounds::Create();
        GameCues::Subscribe([this](GameCue) { ++cuesHeard; });
        OrvSound2D::OnMuteCallback.Add([this](bool) { ++mutesHeard; });
        SpringSkeleton::debugSphere = [](const Vector3&, float, const Color&) {};
        Async::RunInBackground("tick", 1, std::function<void()>([this] { ++ticks; }));
        OpenLevel(3);
        Steps(2);
        ASSERT_NE(GameController::Instance(), nullptr);
        ASSERT_TRUE(FacebookEventHelper::InitCalled());
        ASSERT_EQ(Dispatcher::BackgroundTasks().size(), 1u);
    }

    std::atomic<int> ticks{0};
    int cuesHeard = 0;
    int mutesHeard = 0;
};

TEST_F(RunStateTest, TwoContextsInARowStartWithCleanGameState) {
    PlayARun();
    h.NewRun();

    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_EQ(GameSounds::Instance(), nullptr);
    EXPECT_EQ(OrvSound2D::Instance(), nullptr);
    EXPECT_FALSE(FacebookEventHelper::InitCalled());
    EXPECT_TRUE(Dispatcher::BackgroundTasks().empty());
    EXPECT_TRUE(Dispatcher::ThreadedTasks().empty());
    EXPECT_FALSE(Dispatcher::applicationIsQuitting);
    EXPECT_FALSE(SpringSkeleton::debugSphere.Stored());
    EXPECT_EQ(OrvSound2D::OnMuteCallback.Count(), 0u);
    EXPECT_EQ(std::string(OrvSound2D::audioClipPathPrefix), "Audio/");
    // The switch cached by the last run is read again from the settings.
    EXPECT_FALSE(OrvSound2D::MuteSoundEffect());

    // The last run's worker is stopped, and its listeners hear nothing of this run.
    const int ticked = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks, ticked);
    GameCues::Raise(GameCue::PartChange);
    OrvSound2D::SetMute(true);
    EXPECT_EQ(cuesHeard, 0);
    EXPECT_EQ(mutesHeard, 0);

    // And the level plays again from its start.
    OpenLevel(3);
    Steps(2);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_TRUE(game().IsSand());
    EXPECT_FALSE(game().IsAddLiquid());
    EXPECT_FALSE(game().AllStop());
}

}  // namespace
}  // namespace wb::test
