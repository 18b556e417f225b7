// Loading clips by resource path from WAV (and Ogg) files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Writes sound files into a temporary audio root and loads them by resource path, checking either
// the clip's properties or the line logged on failure. The paths carry no extension, so the loader
// finds the .wav or .ogg file itself. A second load of the same path must return the same clip
// object.
class AudioClipLoading : public ::testing::Test {
protected:
    test::SceneHarness h;
    test::TempAudioRoot audio;
    // A reference into audio, not a copy, so it is declared after it: members are built in order
    // of declaration.
    const std::string& root = audio.root;
};

TEST_F(AudioClipLoading, StereoWavKeepsLayoutRateAndSamples) {
    std::vector<float> samples;
    // Samples are interleaved, left then right. The left side is constant and the right changes
    // sign on each frame, so swapped channels or a shift by one frame would show.
    for (int i = 0; i < 2205; ++i) {
        samples.push_back(0.5f);
        samples.push_back(i % 2 ? -0.25f : 0.25f);
    }
    test::WriteWav(root + "/Audio/Stereo.wav", samples, 2, 22050);

    auto clip = Resources::Load<AudioClip>("Audio/Stereo");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Stereo");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Frames are counted, not single samples: 4410 values in two channels make 2205 frames, and
    // 2205 / 22050 gives 0.1 s.
    EXPECT_EQ(clip->sampleFrames(), 2205);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4f);
    EXPECT_NEAR(clip->Sample(10, 0), 0.5f, 1e-3f);
    EXPECT_NEAR(clip->Sample(11, 1), -0.25f, 1e-3f);
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/Stereo"), clip) << "loaded clips are shared";
}

TEST_F(AudioClipLoading, MissingOrBrokenFilesGiveNoClipAndALogLine) {
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/Nothing"), nullptr);
    EXPECT_EQ(Debug::Count("cannot load audio clip \"Audio/Nothing\""), 1);

    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // load.
    std::ofstream(root + "/Audio/Broken.wav") << "not a wave file";
    std::ofstream(root + "/Audio/Garbled.ogg") << "not a vorbis stream";
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/Garbled"), nullptr);
    // Exactly one line per failed load, naming the path and the format that could not be read.
    EXPECT_EQ(Debug::Count("cannot load audio clip \"Audio/Broken\": cannot read WAV"), 1);
    EXPECT_EQ(Debug::Count("cannot load audio clip \"Audio/Garbled\": cannot decode Ogg"), 1);
}

}  // namespace
}  // namespace wb
