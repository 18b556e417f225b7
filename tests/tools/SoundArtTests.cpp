// The synthesised sounds: the shipped files under assets/Audio are what the tool's recipes
// make now; the looping ones (the pours and the tune) join their end to their start with
// no step a listener would hear as a click, also as the mixer plays them round the seam;
// the loop buffer carries a sound that runs past its end on from its start.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneHarness.h"
#include "tools/sounds/SoundRecipes.h"

namespace wb::sounds {
namespace {

// A loop's seam is no worse than a typical step inside it: well under the largest ones.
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

    test::SceneHarness h;
    std::string oldRoot;
};

TEST_F(SoundArtTest, TheShippedClipsAreWhatTheRecipesMake) {
    for (const SoundRecipe& recipe : Recipes()) {
        SCOPED_TRACE(recipe.name);
        auto clip = Shipped(recipe.name);
        ASSERT_NE(clip, nullptr) << "run build/bin/make_sounds";
        const Samples made = recipe.make(recipe.rate);
        EXPECT_EQ(clip->frequency(), recipe.rate);
        EXPECT_EQ(clip->channels(), 1);
        ASSERT_EQ(clip->data().size(), made.size());
        float worst = 0;
        for (size_t i = 0; i < made.size(); ++i)
            worst = std::max(worst, std::fabs(clip->data()[i] - made[i]));
        EXPECT_LE(worst, 2.0f / 32767) << "the file is not the recipe's output: remake it";
        EXPECT_GT(Peak(made), 0.3f);
        EXPECT_LE(Peak(made), 0.8f) << "room left for the mix";
    }
}

TEST_F(SoundArtTest, LoopsJoinWithoutAStepAndACutWaveWouldShowOne) {
    int loops = 0;
    for (const SoundRecipe& recipe : Recipes()) {
        if (!recipe.loops) continue;
        ++loops;
        auto clip = Shipped(recipe.name);
        ASSERT_NE(clip, nullptr) << recipe.name;
        EXPECT_LT(SeamJump(clip->data()), kSmoothSeam) << recipe.name;
    }
    EXPECT_EQ(loops, 3) << "the two pours and the tune loop";

    // The check itself: a tone of 100-sample waves cut a quarter of the way into its
    // eleventh wave clicks at its seam.
    Samples cut(1025);
    for (size_t i = 0; i < cut.size(); ++i)
        cut[i] = 0.5f * std::sin(6.2831853f * float(i) / 100.0f);
    EXPECT_GT(SeamJump(cut), 3 * kSmoothSeam);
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

    Samples left;
    for (size_t i = 0; i < out.size(); i += 2)
        left.push_back(out[i]);
    double sum = 0;
    for (size_t i = 1; i < left.size(); ++i)
        sum += double(left[i] - left[i - 1]) * (left[i] - left[i - 1]);
    const double rms = std::sqrt(sum / double(left.size() - 1));
    ASSERT_GT(rms, 0) << "the tune is silent at its seam";
    for (int i = window - 4; i < window + 4; ++i)
        EXPECT_LT(std::fabs(left[i + 1] - left[i]), kSmoothSeam * rms) << "frame " << i;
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
