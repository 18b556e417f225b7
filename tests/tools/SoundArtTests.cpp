// The synthesised sounds as shipped under assets/Audio: each file is what the tool's recipe
// makes now (a WAV sample for sample, an Ogg Vorbis file as its encoder keeps it); none
// clicks (no step far above the steps around it, and the check finds a cut wave); every
// effect swells in and dies away, every loop joins its end to its start, also as the mixer
// plays it round the seam; the tune runs for minutes with no phrase coming back; the loop
// buffer carries a sound that runs past its end on from its start.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneHarness.h"
#include "tools/sounds/ClickCheck.h"
#include "tools/sounds/SoundRecipes.h"
#include "tools/sounds/Tune.h"

namespace wb::sounds {
namespace {

// A seamless loop's seam is no larger a step than the typical one around it.
constexpr float kSmoothSeam = 3.0f;

class SoundArtTest : public ::testing::Test {
protected:
    SoundArtTest() : oldRoot(Resources::Root()) {
        Resources::SetRoot(std::string(WB_TEST_SOURCE_DIR) + "/assets");
    }
    ~SoundArtTest() override { Resources::SetRoot(oldRoot); }
    static std::shared_ptr<AudioClip> Shipped(const std::string& name) {
        return Resources::Load<AudioClip>("Audio/" + name);
    }
    // What a recipe makes, made once for all the tests (the tune takes a while).
    static const Samples& Made(const SoundRecipe& recipe) {
        static std::map<std::string, Samples> made;
        auto it = made.find(recipe.name);
        if (it == made.end()) it = made.emplace(recipe.name, recipe.make(recipe.rate)).first;
        return it->second;
    }

    test::SceneHarness h;
    std::string oldRoot;
};

double Rms(const float* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

// A lossy copy of `made`: the same wave (correlated, as far as a coder that keeps how noise
// sounds rather than its samples allows) at the same level tenth of a second by tenth of a
// second (within 2 dB wherever it is within 20 dB of its loudest). Another sound
// correlates near 0.
void ExpectLossyCopy(const Samples& made, const std::vector<float>& decoded, int rate) {
    ASSERT_EQ(decoded.size(), made.size());
    double both = 0, a = 0, b = 0;
    for (size_t i = 0; i < made.size(); ++i)
        both += double(made[i]) * decoded[i], a += double(made[i]) * made[i],
            b += double(decoded[i]) * decoded[i];
    EXPECT_GT(both / std::sqrt(a * b), 0.6) << "another wave: remake the file";
    const size_t window = size_t(rate) / 10;
    double loudest = 0;
    for (size_t at = 0; at + window <= made.size(); at += window)
        loudest = std::max(loudest, Rms(&made[at], window));
    for (size_t at = 0; at + window <= made.size(); at += window) {
        const double want = Rms(&made[at], window), got = Rms(&decoded[at], window);
        if (want < loudest / 10) continue;
        ASSERT_NEAR(20 * std::log10(got / want), 0, 2.0) << "at " << double(at) / rate << " s";
    }
}

TEST_F(SoundArtTest, TheShippedFilesAreWhatTheRecipesMake) {
    const std::string folder = std::string(WB_TEST_SOURCE_DIR) + "/assets/Audio/";
    for (const SoundRecipe& recipe : Recipes()) {
        SCOPED_TRACE(recipe.name);
        EXPECT_TRUE(std::filesystem::exists(folder + recipe.FileName())) << "run make_sounds";
        EXPECT_FALSE(
            std::filesystem::exists(folder + recipe.name + (recipe.Ogg() ? ".wav" : ".ogg")))
            << "a file of the other kind is left over";
        auto clip = Shipped(recipe.name);
        ASSERT_NE(clip, nullptr) << "run build/bin/make_sounds";
        const Samples& made = Made(recipe);
        EXPECT_EQ(clip->frequency(), recipe.rate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(double(made.size()) / recipe.rate, recipe.seconds, 1e-3);
        if (recipe.Ogg()) {
            ExpectLossyCopy(made, clip->data(), recipe.rate);
        } else {
            ASSERT_EQ(clip->data().size(), made.size());
            float worst = 0;
            for (size_t i = 0; i < made.size(); ++i)
                worst = std::max(worst, std::fabs(clip->data()[i] - made[i]));
            EXPECT_LE(worst, 2.0f / 32767) << "the file is not the recipe's output: remake it";
        }
        EXPECT_GT(Peak(made), 0.3f);
        EXPECT_LE(Peak(made), 0.8f + 1e-6f) << "room left for the mix";
    }
}

TEST_F(SoundArtTest, NoShippedSoundClicksEveryEffectSwellsInAndDiesAwayAndLoopsJoin) {
    int loops = 0;
    for (const SoundRecipe& recipe : Recipes()) {
        SCOPED_TRACE(recipe.name);
        auto clip = Shipped(recipe.name);
        ASSERT_NE(clip, nullptr);
        const std::vector<float>& s = clip->data();
        const int rate = clip->frequency();
        const StepReport worst = LargestStep(s, 1, rate);
        EXPECT_LT(worst.ratio, kClickRatio)
            << "a step of " << worst.step << " at " << double(worst.frame) / rate
            << " s, where the steps around are " << worst.typical;
        const float peak = Peak(s);
        if (recipe.loops) {
            ++loops;
            EXPECT_LT(SeamRatio(s, rate), kSmoothSeam);
            continue;
        }
        const size_t attack = size_t(rate) / 500, tail = size_t(rate) / 200;  // 2 ms, 5 ms
        EXPECT_LT(Peak({s.begin(), s.begin() + long(attack)}), 0.5f * peak) << "a hard start";
        EXPECT_LT(Peak({s.end() - long(tail), s.end()}), 0.01f * peak) << "a cut end";
    }
    EXPECT_EQ(loops, 3) << "the two pours and the tune loop";
}

// The checks themselves: the tune with a wave cut off in the middle of a loud passage
// clicks there, and a tone of 100-sample waves cut a quarter of the way into its eleventh
// wave clicks at its seam.
TEST_F(SoundArtTest, ACutWaveAndACutLoopAreFound) {
    auto tune = Shipped("Music");
    ASSERT_NE(tune, nullptr);
    std::vector<float> cut = tune->data();
    const size_t loudest = size_t(std::max_element(cut.begin(), cut.end()) - cut.begin());
    std::fill(cut.begin() + long(loudest), cut.begin() + long(loudest) + 2400, 0.0f);
    const StepReport found = LargestStep(cut, 1, tune->frequency());
    EXPECT_GT(found.ratio, kClickRatio);
    EXPECT_EQ(found.frame, loudest);

    Samples tone(1025);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(6.2831853f * float(i) / 100.0f);
    EXPECT_GT(SeamRatio(tone, 48000), 3 * kSmoothSeam);
}

// Four bars (ten seconds) at a time, no stretch of the tune comes back anywhere in it as it
// was (a stretch played twice alike correlates above 0.98, even through the lossy coder):
// a phrase that returns comes with another melody, another lead or another backing.
TEST_F(SoundArtTest, TheTuneRunsForMinutesWithoutAPhraseComingBack) {
    auto tune = Shipped("Music");
    ASSERT_NE(tune, nullptr);
    EXPECT_GT(tune->length(), 180.0f);
    EXPECT_NEAR(tune->length(), TuneSeconds(), 1e-3f);
    const std::vector<float>& s = tune->data();
    const size_t phrase =
        size_t(std::lround(4 * 4 * 60.0 / kTuneBeatsPerMinute * tune->frequency()));
    const size_t phrases = s.size() / phrase;
    ASSERT_GE(phrases, 20u);
    float closest = -1;
    size_t first = 0, second = 0;
    for (size_t a = 0; a < phrases; ++a)
        for (size_t b = a + 1; b < phrases; ++b) {
            double both = 0, ea = 0, eb = 0;
            for (size_t i = 0; i < phrase; i += 2) {  // every other sample is plenty
                const double x = s[a * phrase + i], y = s[b * phrase + i];
                both += x * y, ea += x * x, eb += y * y;
            }
            if (both / std::sqrt(ea * eb) > closest)
                closest = float(both / std::sqrt(ea * eb)), first = a, second = b;
        }
    EXPECT_LT(closest, 0.95f) << "phrase " << second << " is phrase " << first << " again";
}

TEST_F(SoundArtTest, TheMixerPlaysTheTuneRoundItsSeamWithoutAStep) {
    constexpr int kRate = 48000;
    h.app().AddSystem(std::make_unique<AudioSystem>(nullptr, kRate));
    AudioListener::SetVolume(1);
    GameObject* speaker = GameObject::Create("Speaker");
    speaker->AddComponent<AudioListener>();
    auto* source = speaker->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = Shipped("Music");
    ASSERT_NE(source->clip, nullptr);
    source->loop = true;
    source->Play();
    const int loopFrames = static_cast<int>(std::lround(source->clip->length() * kRate));
    const int window = kRate / 20;  // 50 ms each side of the seam
    std::vector<float> out(static_cast<size_t>(loopFrames - window) * 2);
    AudioMixer::Mix(out.data(), loopFrames - window);
    out.assign(static_cast<size_t>(2 * window) * 2, 0.0f);
    AudioMixer::Mix(out.data(), 2 * window);
    ASSERT_GT(Peak(out), 0.01f) << "the tune is silent at its seam";
    const StepReport worst = LargestStep(out, 2, kRate);
    EXPECT_LT(worst.ratio, kClickRatio) << "at frame " << worst.frame << " of " << 2 * window;
}

TEST(LoopBufferTest, ASoundPastTheEndGoesOnFromTheStart) {
    LoopBuffer loop(10);
    loop.Add({1, 2, 3, 4}, 8, 1.0f);
    loop.Add({5}, -1, 2.0f);
    const Samples expected = {3, 4, 0, 0, 0, 0, 0, 0, 1, 2 + 10};
    EXPECT_EQ(loop.samples(), expected);
}

}  // namespace
}  // namespace wb::sounds
