/*
 * Decodes a WAV held in memory by walking its chunks in file order: ReadFormat fills a Format from
 * the "fmt " chunk, Supported vets it once sample data turns up, and SampleAt converts each sample
 * to float. Other chunks are stepped over, and the first data chunk ends the walk. Multi-byte
 * integers are little-endian in the file, so U16 and U32 build them from single bytes, at any
 * alignment.
 */
#include "engine/audio/WavReader.h"

#include <cstring>

namespace wb {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

bool ReadFormat(const uint8_t* p, uint32_t size, Format& f) {
    if (size < 16) return false;
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // A rate above the int range turns negative here and is then refused by Supported.
    f.frequency = static_cast<int>(U32(p + 4));
    f.bits = U16(p + 14);
    if (f.tag == kExtensible && size >= 26) f.tag = U16(p + 24);  // the sub-format's first word
    return true;
}

float SampleAt(const uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8:
            return (float(p[0]) - 128.0f) / 128.0f;
        case 16:
            return float(int16_t(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back by 8 copies the
            // sign: FF FF FF becomes -256, then -1.
            int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
            return float(v >> 8) / 8388608.0f;
        }
        // Supported lets only 32-bit samples reach this case, as float or as integer PCM.
        default:
            if (f.tag == kFloat) {
                float v;
                std::memcpy(&v, p, sizeof v);
                return v;
            }
            return float(int32_t(U32(p))) / 2147483648.0f;
    }
}

bool Supported(const Format& f) {
    if (f.channels < 1 || f.channels > 8 || f.frequency < 1 || f.frequency > 384000) return false;
    if (f.tag == kPcm) return f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    return f.tag == kFloat && f.bits == 32;
}

bool Fail(std::string& error, const std::string& why) {
    error = "cannot read WAV: " + why;
    return false;
}

}  // namespace

bool ReadWav(const std::vector<uint8_t>& bytes, WavSound& out, std::string& error) {
    const uint8_t* b = bytes.data();
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    Format format;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= n;) {
        const uint8_t* chunk = b + at;
        const uint32_t size = U32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition keeps body at or below n, so the subtraction cannot wrap.
        if (size > n - body) return Fail(error, "a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            haveFormat = ReadFormat(b + body, size, format);
            if (!haveFormat) return Fail(error, "short format chunk");
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "sound data before its format");
            if (!Supported(format)) return Fail(error, "unsupported sample format");
            const size_t step = size_t(format.bits / 8);
            const size_t frameBytes = step * size_t(format.channels);
            // Whole frames only: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are
            // ignored.
            const size_t frames = size / frameBytes;
            out.samples.resize(frames * size_t(format.channels));
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = SampleAt(b + body + i * step, format);
            out.channels = format.channels;
            out.frequency = format.frequency;
            return true;
        }
        // An odd last chunk with no pad byte leaves the position one past n, which just ends the
        // loop.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return Fail(error, haveFormat ? "no sound data" : "no format chunk");
}

}  // namespace wb
