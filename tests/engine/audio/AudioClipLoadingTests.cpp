// Loading clips by resource path from WAV (and Ogg) files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggWriter.h"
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

// Asked for again at every play (a pour loop retried each frame), a missing or broken clip
// is still reported once, and once more only after the resources are unloaded.
TEST_F(AudioClipLoading, MissingOrBrokenFilesGiveNoClipAndALogLineOncePerClip) {
    std::ofstream(root + "/Audio/Broken.wav") << "not a wave file";
    std::ofstream(root + "/Audio/Garbled.ogg") << "not a vorbis stream";
    for (int play = 0; play < 50; ++play)
        for (const char* clip : {"Audio/Nothing", "Audio/Broken", "Audio/Garbled"})
            EXPECT_EQ(Resources::Load<AudioClip>(clip), nullptr) << clip;
    EXPECT_EQ(Debug::Count("cannot load audio clip \"Audio/Nothing\""), 1);
    EXPECT_EQ(Debug::Count("cannot load audio clip \"Audio/Broken\": cannot read WAV"), 1);
    EXPECT_EQ(Debug::Count("cannot load audio clip \"Audio/Garbled\": cannot decode Ogg"), 1);

    Resources::UnloadAll();
    test::WriteWav(root + "/Audio/Nothing.wav", std::vector<float>(64, 0.25f), 1, 22050);
    EXPECT_NE(Resources::Load<AudioClip>("Audio/Nothing"), nullptr) << "looked for anew";
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/Broken"), nullptr);
    EXPECT_EQ(Debug::Count("cannot load audio clip \"Audio/Broken\""), 2);
}

std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(AudioClipLoading, OggKeepsLayoutRateAndSound) {
    auto tone = test::ToneClip(0.5f, 22050, 0.5f, 2);
    ASSERT_TRUE(WriteOgg(root + "/Audio/Tone.ogg", tone->data(), 2, 22050, 0.4f, nullptr));
    auto clip = Resources::Load<AudioClip>("Audio/Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_NEAR(test::Peak(clip->data()), 0.5f, 0.05f) << "a lossy copy of the same tone";
}

// A long compressed sound (the music) is decoded as it plays: its length is known at load,
// and reading it piece by piece, as a voice does, gives the samples of decoding it whole.
TEST_F(AudioClipLoading, LongOggDecodesAsItPlaysWithTheSameSamples) {
    auto tone = test::ToneClip(7.0f, 22050, 0.5f, 2);
    for (const char* name : {"Audio/Long", "Audio/LongToo"})
        ASSERT_TRUE(WriteOgg(root + "/" + name + ".ogg", tone->data(), 2, 22050, 0.4f, nullptr));
    auto played = Resources::Load<AudioClip>("Audio/Long");
    auto whole = Resources::Load<AudioClip>("Audio/LongToo");
    ASSERT_NE(played, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(played->Decoded()) << "decoded at load";
    const int frames = played->sampleFrames();
    EXPECT_NEAR(played->length(), 7.0f, 0.01f);
    EXPECT_EQ(played->Sample(100, 1), whole->data()[201]);
    EXPECT_FALSE(played->Decoded()) << "the start read, everything decoded";
    EXPECT_EQ(whole->sampleFrames(), frames) << "the file's length is the decoded length";
    for (int at = 0; at < frames; at += 97)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(played->Sample(at, c), whole->Sample(at, c)) << at;
    EXPECT_EQ(played->data(), whole->data());
    EXPECT_TRUE(played->Decoded());
    EXPECT_EQ(played->Sample(frames, 0), 0.0f);
}

// Damaged copies of real files: each is refused with a line naming it, or plays what
// decoded before the damage; nothing is read or freed twice (the sanitizer build watches).
TEST_F(AudioClipLoading, DamagedSoundFilesCostOnlyTheirClip) {
    auto tone = test::ToneClip(0.3f, 22050, 0.5f, 1);
    ASSERT_TRUE(WriteOgg(root + "/good.ogg", tone->data(), 1, 22050, 0.4f, nullptr));
    test::WriteWav(root + "/good.wav", tone->data(), 1, 22050);
    // Long enough to be decoded as it plays.
    auto longTone = test::ToneClip(6.0f, 22050, 0.5f, 1);
    ASSERT_TRUE(WriteOgg(root + "/long.ogg", longTone->data(), 1, 22050, 0.4f, nullptr));
    for (const std::string ending : {".ogg", ".wav", "long.ogg"}) {
        const bool isLong = ending == "long.ogg";
        std::string good = ReadBytes(root + (isLong ? "/long.ogg" : "/good" + ending));
        ASSERT_GT(good.size(), 100u);
        std::vector<std::string> damaged = {good.substr(0, 4), good.substr(0, 60),
                                            good.substr(0, good.size() / 2)};
        uint32_t seed = 99;
        for (int copy = 0; copy < 40; ++copy) {
            std::string bytes = good;
            for (int hit = 0; hit < 1 + copy % 8; ++hit) {
                seed = seed * 1664525u + 1013904223u;
                size_t at =
                    (seed >> 8) % (copy % 2 ? bytes.size() : std::min<size_t>(bytes.size(), 4200));
                bytes[at] = char(seed >> 24);
            }
            damaged.push_back(bytes);
        }
        // A header claiming four billion bytes of data.
        std::string huge = good;
        if (ending == ".wav") huge.replace(40, 4, "\xff\xff\xff\xff");
        damaged.push_back(huge);
        for (size_t i = 0; i < damaged.size(); ++i) {
            SCOPED_TRACE(testing::Message() << ending << " copy " << i);
            const std::string type = isLong ? ".ogg" : ending;
            std::string path = "Audio/Damaged" + std::to_string(i) + (isLong ? 'l' : ending[1]);
            std::ofstream(root + "/" + path + type, std::ios::binary) << damaged[i];
            Debug::Clear();
            auto clip = Resources::Load<AudioClip>(path);
            if (!clip) {
                EXPECT_EQ(Debug::Count("cannot load audio clip \"" + path + "\""), 1);
            } else {
                const size_t samples = clip->data().size();  // played through: decoded
                EXPECT_EQ(samples, size_t(clip->sampleFrames()) * clip->channels());
                EXPECT_LE(clip->sampleFrames(), 22050 * 8);
                EXPECT_GE(clip->channels(), 1);
            }
        }
    }
}

}  // namespace
}  // namespace wb
