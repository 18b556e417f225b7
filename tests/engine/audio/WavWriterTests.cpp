// Writing 16-bit PCM WAV files: what is written reads back through the clip loader at its
// rate and layout, values beyond full scale are clamped, a stream's header matches what was
// written, and a file that cannot be written says so.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "tests/engine/audio/TestClips.h"

namespace wb {
namespace {

// Members are built in order and destroyed in reverse: the harness already stands when `audio`
// switches the resource root and still stands when it puts the old one back. `root` refers into
// `audio`, so it must stay declared after it.
class WavWriting : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return audio.File(name); }
    std::vector<unsigned char> Bytes(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        // Stream buffer iterators keep whitespace bytes; a file that did not open gives an empty
        // vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
        // The top byte is widened first, since shifting 128 or more by 24 would overflow an int.
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
    }

    test::SceneHarness h;
    test::TempAudioRoot audio;
    const std::string& root = audio.root;
};

TEST_F(WavWriting, ABufferReadsBackClampedAtItsRateAndLayout) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> written = {0.5f, -0.25f, 1.7f, -3.0f, nan, 0.0f, -1.0f, 1.0f};
    // NaN has no place in the range to clamp to and is expected as silence.
    const std::vector<float> expected = {0.5f, -0.25f, 1.0f, -1.0f, 0.0f, 0.0f, -1.0f, 1.0f};
    std::string error;
    ASSERT_TRUE(WriteWav(File("Four"), written, 2, 32000, &error)) << error;

    auto clip = Resources::Load<AudioClip>("Audio/Four");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 32000);
    ASSERT_EQ(clip->sampleFrames(), 4);
    // One 16-bit step of rounding is allowed.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(clip->data()[i], expected[i], 1.0f / 32767) << "sample " << i;
}

TEST_F(WavWriting, AStreamsHeaderCountsWhatWasWritten) {
    WavWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(File("Stream"), 2, 48000, &error)) << error;
    const std::vector<float> chunk(2 * 100, 0.25f);
    // Write counts frames, not samples: each call passes 200 floats as 100 stereo frames.
    for (int i = 0; i < 3; ++i)
        writer.Write(chunk.data(), 100);
    EXPECT_EQ(writer.FramesWritten(), 300);
    ASSERT_TRUE(writer.Close(&error)) << error;

    const auto bytes = Bytes("Stream");
    // A 44-byte header and 4 bytes a frame make 1244. The RIFF size leaves out its own first 8
    // bytes, giving 1236.
    ASSERT_EQ(bytes.size(), 44u + 300 * 4);
    EXPECT_EQ(U32(bytes, 4), 36u + 300 * 4) << "RIFF size";
    EXPECT_EQ(U32(bytes, 40), 300u * 4) << "data size";
    auto clip = Resources::Load<AudioClip>("Audio/Stream");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleFrames(), 300);

    // The same writer opens again after Close, and a stream with no frames is still a complete
    // header.
    ASSERT_TRUE(writer.Open(File("Empty"), 1, 8000, &error)) << error;
    ASSERT_TRUE(writer.Close(&error)) << error;
    EXPECT_EQ(Bytes("Empty").size(), 44u);
    EXPECT_EQ(U32(Bytes("Empty"), 40), 0u);
}

TEST_F(WavWriting, AFileThatCannotBeWrittenSaysSo) {
    WavWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Open(root + "/no/such/folder/x.wav", 2, 48000, &error));
    EXPECT_NE(error.find("cannot write " + root + "/no/such/folder/x.wav"), std::string::npos)
        << error;
    EXPECT_FALSE(writer.IsOpen());
    for (auto [channels, rate] : {std::pair{0, 48000}, {2, 0}, {9, 48000}}) {
        // Cleared so that a message left by the previous case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(writer.Open(File("Bad"), channels, rate, &error)) << channels << " " << rate;
        EXPECT_FALSE(error.empty());
    }
    // A refused layout must leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(File("Bad")));
}

}  // namespace
}  // namespace wb
