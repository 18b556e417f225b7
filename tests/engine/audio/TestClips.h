// Generated sounds for audio tests: tone clips in memory and small PCM WAV files written to
// disk, so no test depends on a recorded asset.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace wb::test {

// A sine tone of `seconds` at `frequency` Hz and peak `amplitude`, mono unless `channels`.
inline std::shared_ptr<AudioClip> ToneClip(float seconds, int sampleRate = 48000,
                                           float amplitude = 0.5f, int channels = 1,
                                           float frequency = 440.0f) {
    const int frames = static_cast<int>(std::lround(seconds * sampleRate));
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        float v = amplitude * std::sin(6.2831853f * frequency * i / sampleRate);
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] = v;
    }
    return std::make_shared<AudioClip>("tone", std::move(samples), channels, sampleRate);
}

// A clip whose every sample of channel c is values[c].
inline std::shared_ptr<AudioClip> ConstantClip(float seconds, int sampleRate,
                                               const std::vector<float>& values) {
    const int channels = static_cast<int>(values.size());
    const int frames = static_cast<int>(std::lround(seconds * sampleRate));
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        samples.insert(samples.end(), values.begin(), values.end());
    return std::make_shared<AudioClip>("constant", std::move(samples), channels, sampleRate);
}

// Writes 16-bit PCM WAV: `samples` interleaved, in -1..1.
inline void WriteWav(const std::string& file, const std::vector<float>& samples, int channels,
                     int sampleRate) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
}

// Writes a mono tone as assets-style WAV at `file`.
inline void WriteToneWav(const std::string& file, float seconds, int sampleRate = 22050) {
    auto clip = ToneClip(seconds, sampleRate);
    WriteWav(file, clip->data(), 1, sampleRate);
}

// Loudest absolute sample of an interleaved buffer.
inline float Peak(const std::vector<float>& buffer) {
    float peak = 0;
    for (float v : buffer)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

}  // namespace wb::test
