// The program object: Start, one Frame at a time, Stop; the desktop loop is these three.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Program.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

class ProgramObjectTest : public ::testing::Test {
protected:
    ProgramObjectTest() : dir(test::MakeTempDir("wb-program")) {
        options.noRender = options.headless = true;
        options.dataDir = dir;
    }
    ~ProgramObjectTest() override { std::filesystem::remove_all(dir); }
    std::string dir;
    AppOptions options;
};

TEST_F(ProgramObjectTest, FramesRunOneAtATimeUntilTheTimeLimitThenStopEndsOnce) {
    options.maxSeconds = 0.5;
    Program program;
    ASSERT_TRUE(program.Start(options));
    ASSERT_NE(program.platform(), nullptr);
    EXPECT_STREQ(program.platform()->Name(), "headless");
    EXPECT_EQ(CurrentPlatform(), program.platform());
    EXPECT_TRUE(program.app()->UsesVirtualClock()) << "headless runs are reproducible";
    const double start = Time::time;
    int frames = 0;
    while (program.Frame())
        ++frames;
    // Half a second of 60 frames a second, the last one included (a sum of thirty 1/60 may
    // fall a hair short of 0.5 and take one frame more).
    EXPECT_GE(frames + 1, 30);
    EXPECT_LE(frames + 1, 31);
    EXPECT_NEAR(Time::time - start, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_FALSE(program.Frame()) << "no frames after the end";
    EXPECT_EQ(program.Stop(), 0);
    EXPECT_EQ(program.Stop(), 0);
    EXPECT_EQ(CurrentPlatform(), nullptr);
    EXPECT_FALSE(Settings::IsOpen());
}

TEST_F(ProgramObjectTest, AQuitEndsTheFramesWithItsExitCode) {
    Program program;
    ASSERT_TRUE(program.Start(options));
    EXPECT_TRUE(program.Frame());
    program.app()->Quit(3);
    EXPECT_FALSE(program.Frame());
    EXPECT_EQ(program.Stop(), 3);
}

// A page starts the program a part at a time: parts go on, then it has started and its frames
// run; a failing part ends the start there, with the exit code and line Start gives.
TEST_F(ProgramObjectTest, StartingAPartAtATimeStartsOrFailsAsStartDoes) {
    Program program;
    program.BeginStart(options);
    int parts = 1;
    Program::StartProgress progress;
    while ((progress = program.StartStep()) == Program::StartProgress::kGoesOn) {
        EXPECT_FALSE(program.Running());
        ++parts;
    }
    EXPECT_EQ(progress, Program::StartProgress::kStarted);
    EXPECT_GT(parts, 2) << "the start is not split";
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.StartStep(), Program::StartProgress::kStarted) << "started stays started";
    EXPECT_TRUE(program.Frame());
    EXPECT_EQ(program.Stop(), 0);

    AppOptions wrong = options;
    wrong.scene = "no-such-scene";
    Program failing;
    failing.BeginStart(wrong);
    testing::internal::CaptureStderr();
    while ((progress = failing.StartStep()) == Program::StartProgress::kGoesOn) {
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(progress, Program::StartProgress::kFailed);
    EXPECT_EQ(failing.StartStep(), Program::StartProgress::kFailed) << "failed stays failed";
    EXPECT_NE(err.find("wishbottle: no scene no-such-scene in the scene list"), std::string::npos)
        << err;
    EXPECT_FALSE(failing.Running());
    EXPECT_EQ(failing.Stop(), 2);
}

// Where shaders are compiled spread over frames (the browser), the start's last parts
// compile the first scene's variants before its first frame: that frame compiles nothing.
TEST_F(ProgramObjectTest, ASpreadStartCompilesTheFirstScenesShadersBeforeItsFirstFrame) {
    options.noRender = false;
    options.spreadPrewarm = true;
    options.scene = "1";
    Program program;
    program.BeginStart(options);
    Program::StartProgress progress;
    while ((progress = program.StartStep()) == Program::StartProgress::kGoesOn) {
    }
    ASSERT_EQ(progress, Program::StartProgress::kStarted);
    auto* render = program.app()->FindSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    const int compiled = render->compiledVariants();
    EXPECT_GT(compiled, 5);
    EXPECT_FALSE(render->PrewarmSome()) << "variants left for the frames";
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(program.Frame());
    EXPECT_EQ(render->compiledVariants(), compiled) << "the first frames compiled";
    EXPECT_EQ(program.Stop(), 0);
}

// The tours that play a scene by themselves stop at the run's limit as autoplay does: well,
// with one line saying so, and at that game time rather than at the tour's end.
TEST_F(ProgramObjectTest, TheToursStopAtTheRunsLimit) {
    struct Case {
        const char* scene;
        const char* line;
    };
    for (const Case& c : {Case{"gizmo", "gizmo tour: stopped at the run's limit of 1.5 s"},
                          Case{"cube", "demo tour: stopped at the run's limit of 1.5 s"}}) {
        SCOPED_TRACE(c.scene);
        AppOptions tour = options;
        tour.autoplay = true;
        tour.scene = c.scene;
        tour.maxSeconds = 1.5;
        Program program;
        ASSERT_TRUE(program.Start(tour));
        testing::internal::CaptureStdout();
        while (program.Frame()) {
        }
        const double stoppedAt = Time::time;
        const int code = program.Stop();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_NEAR(stoppedAt, 1.5, 1.0 / 60 + 1e-9);
    }
}

}  // namespace
}  // namespace wb
