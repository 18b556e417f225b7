// A whole playthrough as a listener hears it: the four levels by autoplay, recorded with
// --record-audio, have no click anywhere (no step far above the steps around it), never
// reach full scale, sound from both sides apart (the effects are placed where they happen),
// and are about as loud as mobile games are: -16 LUFS integrated (EBU R 128, measured by
// ffmpeg's ebur128 filter), with the peaks between samples below full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDynamics.h"
#include "engine/resources/Resources.h"
#include "tests/support/SceneHarness.h"
#include "tools/sounds/ClickCheck.h"

namespace wb::sounds {
namespace {

struct Loudness {
    double integrated;  // LUFS
    double truePeak;    // dBTP
};

// The summary of ffmpeg's ebur128 filter over `file`; nullopt without ffmpeg.
std::optional<Loudness> Measure(const std::string& file) {
    const std::string command =
        "ffmpeg -hide_banner -nostats -i '" + file + "' -af ebur128=peak=true -f null - 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return std::nullopt;
    std::string text;
    char line[512];
    while (std::fgets(line, sizeof line, out))
        text += line;
    if (pclose(out) != 0) return std::nullopt;
    const size_t summary = text.rfind("Summary:");
    const size_t i = text.find("I:", summary), peak = text.find("True peak:", summary);
    if (summary == std::string::npos || i == std::string::npos || peak == std::string::npos)
        return std::nullopt;
    const size_t value = text.find("Peak:", peak + 10);
    return Loudness{std::stod(text.substr(i + 2)), std::stod(text.substr(value + 5))};
}

class PlaythroughSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new test::TempFolder("wb-playthrough");
        std::string error;
        auto options = ParseOptions(
            {"--no-render", "--autoplay", "--data-dir", dir->path(), "--record-audio", File()},
            &error);
        ASSERT_TRUE(options) << error;
        Program program;
        if (program.Start(*options))
            while (program.Frame()) {
            }
        ASSERT_EQ(program.Stop(), 0);
    }
    static void TearDownTestSuite() { delete dir; }
    static std::string File() { return dir->path() + "/run.wav"; }
    static std::shared_ptr<AudioClip> Recording() {
        const std::string oldRoot = Resources::Root();
        Resources::SetRoot(dir->path());
        auto clip = Resources::Load<AudioClip>("run");
        Resources::UnloadAll();
        Resources::SetRoot(oldRoot);
        return clip;
    }

    static test::TempFolder* dir;
};
test::TempFolder* PlaythroughSoundTest::dir = nullptr;

TEST_F(PlaythroughSoundTest, NothingClicksNothingClipsAndTheEffectsStandApart) {
    auto run = Recording();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->channels(), 2);
    EXPECT_GT(run->length(), 100.0f) << "four levels take minutes";
    const std::vector<float>& s = run->data();
    const StepReport worst = LargestStep(s, 2, run->frequency());
    EXPECT_LT(worst.ratio, kClickRatio)
        << "a click at " << double(worst.frame) / run->frequency() << " s: a step of " << worst.step
        << " where the steps around are " << worst.typical;
    double sum = 0, difference = 0;
    float peak = 0;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        sum += double(s[i] + s[i + 1]) * (s[i] + s[i + 1]);
        difference += double(s[i] - s[i + 1]) * (s[i] - s[i + 1]);
        peak = std::max({peak, std::fabs(s[i]), std::fabs(s[i + 1])});
    }
    EXPECT_LE(peak, Limiter::kCeiling + 1.0f / 32767);
    // Most of what sounds is in the middle (the tune, the bottle at the screen's centre),
    // so the sides differ little; a mono mix would not differ at all.
    EXPECT_GT(difference, 1e-3 * sum) << "the two sides sound the same";
}

TEST_F(PlaythroughSoundTest, IsAsLoudAsAMobileGameWithThePeaksBelowFullScale) {
    const std::optional<Loudness> loudness = Measure(File());
    if (!loudness) GTEST_SKIP() << "no ffmpeg to measure loudness with (./wb installs it)";
    EXPECT_NEAR(loudness->integrated, -16.0, 1.5) << "LUFS integrated";
    EXPECT_LT(loudness->truePeak, -0.3) << "dBTP";
}

}  // namespace
}  // namespace wb::sounds
