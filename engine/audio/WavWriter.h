// Writing sound as 16-bit PCM WAV: a whole buffer at once (WriteWav), or a stream whose
// length is not known in advance (WavWriter), whose header sizes are filled in on Close.
// Samples are interleaved floats in -1..1; values beyond full scale are clamped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wb {

class WavWriter {
public:
    // The most sample bytes a WAV's 32-bit sizes can describe; a longer stream keeps its
    // first part and Close reports the cut.
    static constexpr uint32_t kMaxDataBytes = 0xFFFFFFFFu - 36u;

    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or replaces) `file`. False with *error set when it cannot be written or the
    // format is out of range (1..8 channels, 1..384000 Hz).
    bool Open(const std::string& file, int channels, int sampleRate, std::string* error);
    // Appends `frames` interleaved frames.
    void Write(const float* samples, long long frames);
    // Completes the header and closes the file. False with *error set when a write failed
    // or the stream was cut at the size limit; the file then holds what fitted.
    bool Close(std::string* error = nullptr);

    bool IsOpen() const { return file_ != nullptr; }
    long long FramesWritten() const { return frames_; }
    int Channels() const { return channels_; }

private:
    std::FILE* file_ = nullptr;
    std::string name_;
    int channels_ = 0;
    int rate_ = 0;
    long long frames_ = 0;
    uint32_t dataBytes_ = 0;
    bool failed_ = false;
    bool cut_ = false;
};

// Writes `samples` (interleaved frames of `channels`) as one WAV file.
bool WriteWav(const std::string& file, const std::vector<float>& samples, int channels,
              int sampleRate, std::string* error);

}  // namespace wb
