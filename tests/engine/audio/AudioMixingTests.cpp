// The mixer's level control and its tap: a loud sum never goes over the limiter's ceiling
// and a quiet mix passes unchanged once the loud part has gone; music marked to duck gives
// way under effects and comes back after them; a recorder writes exactly the frames the
// audio system mixes, as many as the game time played.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioDynamics.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

constexpr int kRate = 48000;

class AudioMixing : public ::testing::Test {
public:
    AudioMixing() {
        h.app().AddSystem(std::make_unique<AudioSystem>(nullptr, kRate));
        AudioListener::SetVolume(1);
        speaker = GameObject::Create("Speaker");
        speaker->AddComponent<AudioListener>();
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop, bool ducks = false) {
        auto* s = speaker->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        s->duckUnderOthers = ducks;
        s->Play();
        return s;
    }
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        AudioMixer::Mix(out.data(), frames);
        return out;
    }

    test::SceneHarness h;
    GameObject* speaker = nullptr;
};

TEST_F(AudioMixing, ALoudSumStaysAtOrBelowTheCeilingAndAQuietOneComesBackUnchanged) {
    // Eight full-scale tones starting together after silence, the worst a frame can bring.
    Mix(256);
    std::vector<AudioSource*> loud;
    for (int i = 0; i < 8; ++i)
        loud.push_back(Source(test::ToneClip(0.3f, kRate, 1.0f, 1, 110.0f * (i + 1)), false));
    const std::vector<float> during = Mix(kRate / 5);
    EXPECT_LE(test::Peak(during), Limiter::kCeiling);
    EXPECT_GT(test::Peak(during), 0.8f) << "the limiter should not crush the sum";

    Mix(kRate / 5);  // the loud tones end
    AudioSource* quiet = Source(test::ConstantClip(2.0f, kRate, {0.4f}), false);
    Mix(kRate);  // the limiter recovers
    const std::vector<float> after = Mix(64);
    for (float v : after)
        ASSERT_EQ(v, 0.4f) << "a quiet mix is passed sample for sample";
    EXPECT_EQ(AudioMixer::LimiterGain(), 1.0f);
    (void)quiet;
}

TEST_F(AudioMixing, DuckedMusicGivesWayUnderAnEffectAndComesBack) {
    const float music = 0.2f, effect = 0.3f;
    Source(test::ConstantClip(10.0f, kRate, {music}), true, true);
    EXPECT_FLOAT_EQ(Mix(kRate / 10).back(), music) << "music alone is not ducked";

    AudioSource* shot = Source(test::ConstantClip(0.5f, kRate, {effect}), false);
    const std::vector<float> ducked = Mix(kRate / 4);
    const float gain = (ducked.back() - effect) / music;
    EXPECT_NEAR(gain, Ducker::kDepth, 0.02f);
    EXPECT_NEAR(AudioMixer::DuckGain(), gain, 1e-3f);
    // Once the effect has ramped in (5 ms), the sum never dips below the ducked level.
    for (size_t i = 2 * 240; i < ducked.size(); ++i)
        ASSERT_GE(ducked[i], effect + music * Ducker::kDepth - 1e-4f) << "frame " << i / 2;

    Mix(kRate / 4);  // the effect ends
    EXPECT_FALSE(shot->isPlaying());
    Mix(3 * kRate);
    EXPECT_FLOAT_EQ(Mix(16).back(), music);
    EXPECT_EQ(AudioMixer::DuckGain(), 1.0f);
}

TEST_F(AudioMixing, ARecorderWritesTheMixedFramesOfTheGameTimePlayed) {
    const std::string dir = test::MakeTempDir("wb-record");
    std::vector<float> tapped;
    const int tap = AudioMixer::AddTap([&](const float* frames, int count) {
        tapped.insert(tapped.end(), frames, frames + 2 * count);
    });
    Source(test::ToneClip(0.25f, kRate, 0.5f), false);
    AudioRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(dir + "/Run.wav", &error)) << error;
    h.RunFor(0.5);  // 30 frames of 1/60 s
    ASSERT_TRUE(recorder.Stop(&error)) << error;
    h.RunFor(0.1);  // no longer recorded
    AudioMixer::RemoveTap(tap);

    EXPECT_EQ(recorder.FramesRecorded(), kRate / 2);
    const std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir);
    auto clip = Resources::Load<AudioClip>("Run");
    Resources::SetRoot(oldRoot);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->sampleFrames(), kRate / 2);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), kRate);
    ASSERT_GE(tapped.size(), clip->data().size());
    for (size_t i = 0; i < clip->data().size(); ++i)
        ASSERT_NEAR(clip->data()[i], tapped[i], 1.0f / 32767) << "sample " << i;
    EXPECT_GT(test::Peak(clip->data()), 0.45f) << "the tone was recorded";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wb
