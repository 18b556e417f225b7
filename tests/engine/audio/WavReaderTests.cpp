// Reading WAVE files: every sample format the reader takes gives the same sound, and a
// damaged file gives an error, never a read past its end.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/WavReader.h"

namespace wb {
namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Low half first, as WAVE is little-endian: 0x11223344 becomes 44 33 22 11.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    // One byte at a time: GCC 12 warns wrongly (stringop-overflow) on a range insert here.
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(tag[i]));
}

// A file of `frames` stereo frames: left +half scale, right -half scale.
std::vector<uint8_t> Wav(uint16_t tag, int bits, int frames, bool extensible = false) {
    std::vector<uint8_t> data;
    for (int i = 0; i < frames * 2; ++i) {
        const double v = i % 2 ? -0.5 : 0.5;
        // 8-bit samples are unsigned around 128, so the two sides are 192 and 64; the wider
        // integer formats are signed.
        if (bits == 8) data.push_back(uint8_t(128 + v * 128));
        if (bits == 16) Put16(data, uint16_t(int16_t(v * 32768)));
        if (bits == 24) {
            // Half scale is 0x400000, stored as 00 00 40; for the negative side the low three
            // bytes of the int32 are 00 00 C0.
            int32_t s = int32_t(v * 8388608);
            data.push_back(uint8_t(s));
            data.push_back(uint8_t(s >> 8));
            data.push_back(uint8_t(s >> 16));
        }
        // Tag 3 means IEEE float, so the bit pattern is stored; any other tag at 32 bits gets
        // integers.
        if (bits == 32 && tag == 3) {
            float f = float(v);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            Put32(data, u);
        } else if (bits == 32) {
            Put32(data, uint32_t(int32_t(v * 2147483647.0)));
        }
    }
    std::vector<uint8_t> fmt;
    Put16(fmt, extensible ? 0xFFFE : tag);
    Put16(fmt, 2);
    Put32(fmt, 22050);
    // Bytes per second, then bytes per frame: 88200 and 4 at 16 bits.
    Put32(fmt, uint32_t(22050 * 2 * bits / 8));
    Put16(fmt, uint16_t(2 * bits / 8));
    Put16(fmt, uint16_t(bits));
    // The extension is 22 bytes: valid bits (2), mask (4) and a 16-byte GUID that starts with the
    // real tag. The GUID's other bytes are zero here, so the reader must not insist on them.
    if (extensible) {
        Put16(fmt, 22);
        Put16(fmt, uint16_t(bits));
        Put32(fmt, 3);  // channel mask
        Put16(fmt, tag);
        fmt.insert(fmt.end(), 14, 0);
    }
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF length stays zero, so these tests also need a reader that does not reject a file
    // for it.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "LIST");  // a chunk to skip, of odd length (padded)
    // The length leaves out the pad byte; a reader stepping by 3 alone would look for "fmt " one
    // byte early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    PutTag(b, "fmt ");
    Put32(b, uint32_t(fmt.size()));
    b.insert(b.end(), fmt.begin(), fmt.end());
    PutTag(b, "data");
    Put32(b, uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavReader, EveryFormatGivesTheSameSound) {
    const struct {
        uint16_t tag;
        int bits;
        bool extensible;
    } cases[] = {{1, 8, false},  {1, 16, false}, {1, 24, false},
                 {1, 32, false}, {3, 32, false}, {1, 16, true}};
    for (const auto& c : cases) {
        WavSound s;
        std::string error;
        ASSERT_TRUE(ReadWav(Wav(c.tag, c.bits, 10, c.extensible), s, error))
            << c.bits << " bits: " << error;
        EXPECT_EQ(s.channels, 2);
        EXPECT_EQ(s.frequency, 22050);
        ASSERT_EQ(s.samples.size(), 20u) << c.bits;
        // The tolerance allows for the scale an 8-bit reader divides by: 64/127 is 0.504.
        EXPECT_NEAR(s.samples[0], 0.5f, 0.01f) << c.bits;
        EXPECT_NEAR(s.samples[1], -0.5f, 0.01f) << c.bits;
    }
}

TEST(WavReader, DamagedFilesGiveAnErrorNamingWhy) {
    const std::vector<uint8_t> good = Wav(1, 16, 10);
    std::vector<uint8_t> longData = good;
    // The 40 sample bytes end the file and their length field sits just before them, at 96 - 44 =
    // 52. Its low byte goes from 40 to 255.
    longData[good.size() - 40 - 4 + 0] = 0xFF;  // the data chunk's length, now past the end
    // Wav() writes plain 16-bit integers here; only the float tag paired with 16 bits makes the
    // file unsupported.
    std::vector<uint8_t> floats16 = Wav(3, 16, 4);
    // The 20-byte cut ends right after the LIST header, which promises 3 more bytes; the 12-byte
    // cut ends before the first chunk.
    const struct {
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {{}, "not a RIFF WAVE file"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 20), "a chunk runs past the end"},
        {longData, "a chunk runs past the end"},
        {floats16, "unsupported sample format"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
    };
    for (const auto& c : cases) {
        WavSound s;
        std::string error;
        EXPECT_FALSE(ReadWav(c.bytes, s, error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // rfind from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(error.rfind("cannot read WAV: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace wb
