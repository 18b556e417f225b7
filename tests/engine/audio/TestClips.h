// Generated sounds for audio tests: tone clips in memory and small PCM WAV files written to
// disk, so no test depends on a recorded asset.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "tests/support/SceneHarness.h"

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
    wb::WriteWav(file, samples, channels, sampleRate, nullptr);
}

// Writes a mono tone as assets-style WAV at `file`.
inline void WriteToneWav(const std::string& file, float seconds, int sampleRate = 22050) {
    auto clip = ToneClip(seconds, sampleRate);
    WriteWav(file, clip->data(), 1, sampleRate);
}

// A temporary resource root with an empty "Audio" folder, in place while it lives.
struct TempAudioRoot {
    TempAudioRoot() : oldRoot(Resources::Root()), root(MakeTempDir("wb-audio")) {
        std::filesystem::create_directories(root + "/Audio");
        Resources::SetRoot(root);
    }
    ~TempAudioRoot() {
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    std::string File(const std::string& name) const { return root + "/Audio/" + name + ".wav"; }

    std::string oldRoot;
    std::string root;
};

// Loudest absolute sample of an interleaved buffer.
inline float Peak(const std::vector<float>& buffer) {
    float peak = 0;
    for (float v : buffer)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

}  // namespace wb::test
