// Playback of audio sources through the mixer: what reaches the output buffer, and how the
// frame loop's time moves playback on without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/AudioDynamics.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Renders one source, or several on one object, to sample buffers and compares levels, steps and
// positions with worked-out values. Time moves in two ways: Mix pulls an exact number of frames
// straight from the mixer, while RunFor turns the frame loop and lets the audio system advance
// playback. The fixture's source and listener share an object, and the listener's volume is
// static, so loops that reuse them put settings back first. Gains glide, so a level is read after
// a ramp has passed, and silence after a stop or pause is expected once the fade has run.
constexpr int kRate = 48000;
// These are copies of the engine's times, not linked to them: 0.05 s x 48000 = 2400 and 0.005 s x
// 48000 = 240. A change to either engine constant or to kRate has to be followed here.
constexpr int kFadeFrames = 2400;  // AudioSource::kStopFadeSeconds at kRate
constexpr int kRampFrames = 240;   // AudioVoice::kRampSeconds at kRate

class AudioPlayback : public ::testing::Test {
public:
    AudioPlayback() {
        h.app().AddSystem(std::make_unique<AudioSystem>(nullptr, kRate));
        // The volume is static and would otherwise carry over from a test that left it at 0.
        AudioListener::SetVolume(1);
        object = GameObject::Create("Speaker");
        listener = object->AddComponent<AudioListener>();
        source = object->AddComponent<AudioSource>();
    }
    // Mixes `frames` frames straight from the mixer.
    std::vector<float> Mix(int frames) {
        // Two samples per frame, left then right. The filler is far above any real level, so a
        // sample the mixer failed to write would show in a peak.
        std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
        AudioMixer::Mix(out.data(), frames);
        return out;
    }

    test::SceneHarness h;
    GameObject* object = nullptr;
    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioPlayback, ToneIsAudibleUnlessSomethingSilencesIt) {
    struct Case {
        const char* name;
        std::function<void(AudioPlayback&)> setup;
        bool audible;
    };
    const Case cases[] = {
        {"plain", [](AudioPlayback&) {}, true},
        {"muted source", [](AudioPlayback& t) { t.source->mute = true; }, false},
        {"source volume 0", [](AudioPlayback& t) { t.source->volume = 0; }, false},
        {"listener volume 0", [](AudioPlayback&) { AudioListener::SetVolume(0); }, false},
        {"listener disabled", [](AudioPlayback& t) { t.listener->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioListener::SetVolume(1);
        listener->SetEnabled(true);
        source->mute = false;
        source->volume = 1;
        source->clip = test::ToneClip(1.0f, kRate, 0.5f);
        source->loop = true;
        source->Play();
        // Runs after Play but before this case's first frame is mixed, so the peak of a silenced
        // case can be exactly 0 rather than show a glide down from full level.
        c.setup(*this);
        float peak = test::Peak(Mix(2048));
        if (c.audible) {
            EXPECT_NEAR(peak, 0.5f, 0.01f);
        } else {
            EXPECT_EQ(peak, 0.0f);
        }
        EXPECT_TRUE(source->isPlaying()) << "silenced sources go on playing";
    }
}

TEST_F(AudioPlayback, SilentWithNothingPlaying) {
    EXPECT_EQ(test::Peak(Mix(512)), 0.0f);  // the 99s written before mixing are gone
}

TEST_F(AudioPlayback, DelayedPlayStartsAfterItsDelay) {
    source->clip = test::ToneClip(1.0f, kRate, 0.5f);
    source->PlayDelayed(0.05f);
    EXPECT_TRUE(source->isPlaying()) << "a scheduled source counts as playing";
    // kRate / 20 is 2400 frames, exactly the 0.05 s delay.
    EXPECT_EQ(test::Peak(Mix(kRate / 20)), 0.0f);
    EXPECT_GT(test::Peak(Mix(512)), 0.4f);
}

TEST_F(AudioPlayback, FrameLoopEndsAClipOnTimeAndKeepsALoopGoing) {
    source->clip = test::ToneClip(0.1f, kRate);
    source->Play();
    auto* looping = object->AddComponent<AudioSource>();
    looping->clip = test::ToneClip(0.1f, kRate);
    looping->loop = true;
    looping->Play();

    h.RunFor(0.05);
    EXPECT_TRUE(source->isPlaying());
    // The loop moves in steps of 1/60 s, so the position is checked to a little over one step.
    EXPECT_NEAR(source->time(), 0.05f, 0.02f);
    h.RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // After 1.15 s in all, the 0.1 s loop has wrapped eleven times, and its time stays within the
    // clip.
    h.RunFor(1.0);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_LT(looping->time(), 0.1f);
}

TEST_F(AudioPlayback, ClipAtAnotherRateLastsItsOwnLength) {
    source->clip = test::ToneClip(0.1f, kRate / 2);  // 2400 frames at 24 kHz
    source->Play();
    // 2400 frames at 24 kHz last 4800 frames at 48 kHz: 4700 falls just short of the end and 4900
    // is past it.
    Mix(4700);
    EXPECT_TRUE(source->isPlaying());
    Mix(200);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, PauseHoldsThePositionUntilUnpaused) {
    source->clip = test::ToneClip(1.0f, kRate);
    source->Play();
    h.RunFor(0.2);
    source->Pause();
    const float at = source->time();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Mix(kFadeFrames);  // what sounded fades out
    EXPECT_EQ(test::Peak(Mix(1024)), 0.0f);
    h.RunFor(0.5);
    // Exactly equal: neither the mixed fade nor half a second of the frame loop may move a paused
    // position.
    EXPECT_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    h.RunFor(0.1);
    EXPECT_NEAR(source->time(), at + 0.1f, 0.02f);
}

TEST_F(AudioPlayback, ResumeStartsAStoppedSourceAndLeavesAPlayingOneAlone) {
    source->clip = test::ToneClip(1.0f, kRate);
    source->Resume();
    EXPECT_TRUE(source->isPlaying());
    h.RunFor(0.2);
    const float at = source->time();
    // A restart would throw the position back from about 0.2 s, so an unchanged time shows that
    // the sound went on.
    source->Resume();
    EXPECT_EQ(source->time(), at);
}

TEST_F(AudioPlayback, OneShotsOverlapAndEndOnTheirOwn) {
    auto shot = test::ConstantClip(0.05f, kRate, {0.25f});
    source->PlayOneShot(shot);
    Mix(kRampFrames);
    EXPECT_NEAR(test::Peak(Mix(64)), 0.25f, 1e-4f);
    source->PlayOneShot(shot);
    source->PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    Mix(kRampFrames);
    // The shot lasts 2400 frames and the first has had 608 by the end of this mix, so all three
    // overlap and add to 0.625.
    EXPECT_NEAR(test::Peak(Mix(64)), 0.25f + 0.25f + 0.125f, 1e-4f);
    h.RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(shot);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Mix(kFadeFrames);
    EXPECT_EQ(test::Peak(Mix(64)), 0.0f);
}

// A stop fades what sounded out over 50 ms, from where it was, instead of cutting the wave;
// the fade follows the listener's volume, so muting silences it too (within a ramp).
TEST_F(AudioPlayback, AStopFadesOutFromWhereItWasAndMuteSilencesTheFade) {
    source->clip = test::ConstantClip(1.0f, kRate, {0.5f});
    source->loop = true;
    source->Play();
    Mix(kRampFrames + 100);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    const std::vector<float> out = Mix(2 * kFadeFrames);
    EXPECT_NEAR(out[0], 0.5f, 0.01f) << "the fade starts where the sound was";
    for (int i = 1; i < kFadeFrames; ++i)
        ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << "frame " << i;
    for (int i = kFadeFrames; i < 2 * kFadeFrames; ++i)
        ASSERT_EQ(out[2 * i], 0.0f) << "frame " << i;

    source->Play();
    Mix(kRampFrames + 100);
    source->Stop();
    // Turned down after the stop, with the 50 ms fade still to run: the sound has to be gone after
    // one 5 ms ramp, not at the fade's end.
    AudioListener::SetVolume(0);
    Mix(kRampFrames);
    EXPECT_EQ(test::Peak(Mix(kFadeFrames)), 0.0f);
}

// The largest change between two neighbouring samples of either side.
float LargestStep(const std::vector<float>& out) {
    float largest = 0;
    // Sides alternate, so the same side's previous sample is two back. The first frame has nothing
    // before it, which is why the caller records some silence first.
    for (size_t i = 2; i < out.size(); ++i)
        largest = std::max(largest, std::fabs(out[i] - out[i - 2]));
    return largest;
}

// A constant clip is the worst case: any cut, start or jump of gain shows as a step of the
// whole level. Nothing a source or the listener does makes one; each change glides.
TEST_F(AudioPlayback, NothingASourceDoesStepsTheWave) {
    std::vector<float> heard;
    auto listen = [&](int frames) {
        const std::vector<float> out = Mix(frames);
        heard.insert(heard.end(), out.begin(), out.end());
    };
    struct Case {
        const char* name;
        std::function<void(AudioPlayback&, const std::function<void(int)>&)> act;
    };
    const Case cases[] = {
        {"start", [](AudioPlayback&, auto&) {}},
        {"stop", [](AudioPlayback& t, auto&) { t.source->Stop(); }},
        {"pause", [](AudioPlayback& t, auto&) { t.source->Pause(); }},
        {"unpause",
         [](AudioPlayback& t, auto& listen) {
             t.source->Pause();
             // Recorded as well, and long enough for the pause to fade to silence before the sound
             // comes back.
             listen(kFadeFrames);
             t.source->UnPause();
         }},
        {"mute", [](AudioPlayback& t, auto&) { t.source->mute = true; }},
        {"volume", [](AudioPlayback& t, auto&) { t.source->volume = 0.1f; }},
        {"placed right", [](AudioPlayback& t, auto&) { t.source->panStereo = 1; }},
        {"listener off", [](AudioPlayback&, auto&) { AudioListener::SetVolume(0); }},
        {"one-shot over it",
         [](AudioPlayback& t, auto&) {
             t.source->PlayOneShot(test::ConstantClip(0.02f, kRate, {0.4f}));
         }},
        {"the clip ends", [](AudioPlayback& t, auto&) { t.source->loop = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioListener::SetVolume(1);
        source->mute = false;
        source->volume = 1;
        source->panStereo = 0;
        source->clip = test::ConstantClip(0.2f, kRate, {0.5f});
        source->loop = true;
        heard.clear();
        listen(64);  // silence before
        source->Play();
        listen(kRate / 10);
        c.act(*this, listen);
        // Half a second covers the longest change: with looping off, the 0.2 s clip has about 0.1
        // s left to play.
        listen(kRate / 2);
        // Guards against passing on silence. The step limit below is 0.5 * 1.5 / 240, about 0.003
        // a frame, where a bare cut would show 0.5.
        EXPECT_GT(test::Peak(heard), 0.45f);
        // The fastest glide: full scale over a ramp, times the equal-power pan's lift.
        EXPECT_LT(LargestStep(heard), 0.5f * 1.5f / kRampFrames);
        // This fade is mixed but not recorded, so that it does not leak into the next case's
        // start.
        source->Stop();
        Mix(kFadeFrames);
    }
}

// Placed between the speakers, a mono sound keeps its power and leans to its side; a
// stereo sound is balanced, its far side lowered.
TEST_F(AudioPlayback, APlacedSoundLeansToItsSideAtTheSamePower) {
    source->clip = test::ConstantClip(1.0f, kRate, {0.5f});
    source->loop = true;
    source->Play();
    float lastLeft = 2;
    for (float pan : {-1.0f, -0.5f, 0.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE(pan);
        source->panStereo = pan;
        Mix(2 * kRampFrames);
        const std::vector<float> out = Mix(4);
        // Dividing by the clip's level leaves the gains. Their squares add to 2: 1 and 1 in the
        // centre, about 1.41 and 0 at either end.
        const float left = out[0] / 0.5f, right = out[1] / 0.5f;
        EXPECT_NEAR(left * left + right * right, 2, 1e-4f) << "the same power";
        EXPECT_LT(left, lastLeft + 1e-6f) << "less on the left as it goes right";
        if (pan == 0) {
            EXPECT_EQ(left, right);
        }
        if (pan == 1) {
            EXPECT_NEAR(left, 0, 1e-6f);
        }
        lastLeft = left;
    }
    source->clip = test::ConstantClip(1.0f, kRate, {0.5f, 0.25f});
    source->panStereo = -0.5f;
    source->Play();
    Mix(kRampFrames);
    const std::vector<float> out = Mix(4);
    EXPECT_NEAR(out[0], 0.5f, 1e-5f) << "the near side as it was";
    EXPECT_NEAR(out[1], 0.125f, 1e-5f) << "the far side halved";
}

TEST_F(AudioPlayback, ChannelsReachTheirSides) {
    source->clip = test::ConstantClip(0.1f, kRate, {0.5f, -0.25f});
    source->Play();
    Mix(kRampFrames);
    auto out = Mix(16);
    EXPECT_NEAR(out[2], 0.5f, 1e-5f);
    EXPECT_NEAR(out[3], -0.25f, 1e-5f);
    source->clip = test::ConstantClip(0.1f, kRate, {0.3f});
    source->Play();
    Mix(kRampFrames);
    out = Mix(16);
    EXPECT_NEAR(out[2], 0.3f, 1e-5f);
    EXPECT_NEAR(out[3], 0.3f, 1e-5f);
}

TEST_F(AudioPlayback, ALoudSumIsLimitedBelowFullScale) {
    // Four times 0.9 is 3.6, so the limiter has to act before the start ramp is over; the peak
    // should reach its ceiling, not fall well short of it.
    for (int i = 0; i < 4; ++i)
        source->PlayOneShot(test::ConstantClip(0.1f, kRate, {0.9f}));
    EXPECT_NEAR(test::Peak(Mix(kRampFrames + 16)), Limiter::kCeiling, 1e-6f);
}

TEST_F(AudioPlayback, HiddenOrDisabledSourceStopsAndCannotStart) {
    source->clip = test::ToneClip(1.0f, kRate);
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    source->playOnAwake = false;
    // Disabling first stops whatever the return to active may have started, so the result below
    // depends on playOnAwake alone.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = true;
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying()) << "play-on-awake plays when the source is enabled";
}

}  // namespace
}  // namespace wb
