// The program end to end with --record-audio: a headless autoplay of the four levels writes
// a WAV as long as the game time it played, sounding all through every colour's pour; with
// the sound switched off in the stored settings it is silent from start to end; a file that
// cannot be written stops the program with a clear message before it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "game/GameController.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {
namespace {

// What one frame of the run put out, seen by a tap on the mixer.
struct FrameHeard {
    int frames;
    float peak;
    bool colourPours;  // the pour flag is up (in level 1, once the water babies' sand flows)
};

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : dir(MakeTempDir("wb-program")) {}
    ~ProgramTest() override { std::filesystem::remove_all(dir); }
    // Runs the program as main does, with a tap on its mixer; `played` is the game time it
    // ran (the program's engine context goes with Stop).
    int Run(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--no-render", "--autoplay", "--data-dir", dir};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = ParseOptions(args, &error);
        EXPECT_TRUE(options) << error;
        if (!options) return -1;
        Program program;  // its engine context is current from here to Stop
        AudioMixer::AddTap([this](const float* out, int count) {
            float peak = 0;
            for (int i = 0; i < 2 * count; ++i)
                peak = std::max(peak, std::fabs(out[i]));
            const GameController* g = GameController::Instance();
            const bool pours = g && g->IsAddLiquid() && (g->Level() != 1 || g->Yes());
            heard.push_back({count, peak, pours});
        });
        if (program.Start(*options)) {
            while (program.Frame()) {
            }
            played = Time::time;
        }
        return program.Stop();
    }
    std::shared_ptr<AudioClip> Recording() {
        const std::string oldRoot = Resources::Root();
        Resources::SetRoot(dir);
        auto clip = Resources::Load<AudioClip>("run");
        Resources::UnloadAll();
        Resources::SetRoot(oldRoot);
        return clip;
    }

    std::string dir;
    std::vector<FrameHeard> heard;
    double played = 0;
};

TEST_F(ProgramTest, AnAutoplayRecordingLastsTheGameTimeAndSoundsWhileColoursPour) {
    ASSERT_EQ(Run({"--record-audio", dir + "/run.wav"}), 0);
    auto wav = Recording();
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->frequency(), AudioMixer::SampleRate());
    EXPECT_EQ(wav->channels(), 2);
    EXPECT_NEAR(wav->length(), played, 1.0 / AudioMixer::SampleRate() + 1e-6);
    EXPECT_GT(played, 100.0) << "four levels take minutes of game time";

    // Frame by frame, the recording against what the game was doing.
    size_t at = 0;
    int pouring = 0, silentWhilePouring = 0;
    for (const FrameHeard& f : heard) {
        float peak = 0;
        for (size_t i = at; i < at + 2 * size_t(f.frames) && i < wav->data().size(); ++i)
            peak = std::max(peak, std::fabs(wav->data()[i]));
        at += 2 * size_t(f.frames);
        EXPECT_NEAR(peak, f.peak, 1.0f / 16000);
        pouring += f.colourPours;
        silentWhilePouring += f.colourPours && peak < 0.05f;
    }
    EXPECT_EQ(at, wav->data().size());
    EXPECT_GT(pouring, 60 * 20) << "the colours poured for under 20 s";
    EXPECT_EQ(silentWhilePouring, 0);
}

TEST_F(ProgramTest, WithTheSoundSwitchedOffTheRecordingIsSilentThroughout) {
    ASSERT_TRUE(Settings::Open(dir));
    Settings::SetInt("isSound2DMute", 1);
    Settings::Close();
    ASSERT_EQ(Run({"--record-audio", dir + "/run.wav"}), 0);
    auto wav = Recording();
    ASSERT_NE(wav, nullptr);
    EXPECT_GT(wav->length(), 100.0f);
    float peak = 0;
    for (float v : wav->data())
        peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(peak, 0.0f);
}

TEST_F(ProgramTest, ARecordingThatCannotBeWrittenStopsTheProgramBeforeItPlays) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--record-audio", dir + "/no/such/folder/run.wav"}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write " + dir + "/no/such/folder/run.wav"), std::string::npos)
        << err;
    EXPECT_TRUE(heard.empty()) << "it played";
}

}  // namespace
}  // namespace wb::test
