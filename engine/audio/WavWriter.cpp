/*
 * Streams samples to disk behind a provisional header. Open writes the header with a data size of
 * zero, Write converts and appends frames while counting the bytes, and Close seeks back to write
 * the header again with the real size. Failed writes and cuts are only remembered in failed_ and
 * cut_ until Close reports them, so a caller that leaves closing to the destructor hears of
 * neither.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace wb {
namespace {

constexpr int kBytesPerSample = 2;

void PutU16(unsigned char* at, uint32_t v) {
    at[0] = static_cast<unsigned char>(v & 0xFF);
    at[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void PutU32(unsigned char* at, uint32_t v) {
    PutU16(at, v & 0xFFFF);
    PutU16(at + 2, v >> 16);
}

// The 44-byte header of a PCM WAV with `dataBytes` of samples.
void Header(unsigned char* h, int channels, int rate, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size counts what follows its own 8 bytes: 36 more of header plus the samples. That
    // is why kMaxDataBytes stops 36 short of the 32-bit limit.
    PutU32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1);  // integer PCM
    PutU16(h + 22, static_cast<uint32_t>(channels));
    PutU32(h + 24, static_cast<uint32_t>(rate));
    PutU32(h + 28, static_cast<uint32_t>(rate * channels * kBytesPerSample));
    PutU16(h + 32, static_cast<uint32_t>(channels * kBytesPerSample));
    PutU16(h + 34, 8 * kBytesPerSample);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
}

// Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 gives 16384,
// rounded from 16383.5. NaN has to go first, since clamp would pass it on to lround.
int16_t ToPcm(float s) {
    if (!(s == s)) return 0;  // NaN
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& file, int channels, int sampleRate, std::string* error) {
    // A file still open is completed first, while channels_, rate_ and dataBytes_ still describe
    // it.
    Close();
    if (channels < 1 || channels > 8 || sampleRate < 1 || sampleRate > 384000) {
        SetError(error, "unsupported WAV format for " + file);
        return false;
    }
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        SetError(error, "cannot write " + file + ": " + std::strerror(errno));
        return false;
    }
    name_ = file;
    channels_ = channels;
    frames_ = 0;
    dataBytes_ = 0;
    failed_ = cut_ = false;
    unsigned char header[44];
    Header(header, channels, sampleRate, 0);
    failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;
    rate_ = sampleRate;
    return true;
}

void WavWriter::Write(const float* samples, long long frames) {
    if (!file_ || frames <= 0) return;
    const uint32_t frameBytes = static_cast<uint32_t>(channels_ * kBytesPerSample);
    // Room is counted in whole frames, so a cut falls between frames; with no room left, later
    // calls add nothing.
    const long long room = (kMaxDataBytes - dataBytes_) / frameBytes;
    if (frames > room) {
        cut_ = true;
        frames = room;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(frames) * frameBytes);
    for (size_t i = 0; i < bytes.size() / kBytesPerSample; ++i)
        PutU16(&bytes[i * kBytesPerSample], static_cast<uint16_t>(ToPcm(samples[i])));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    frames_ += frames;
    dataBytes_ += static_cast<uint32_t>(bytes.size());
}

bool WavWriter::Close(std::string* error) {
    // Lets the destructor run after an explicit Close without touching the file again.
    if (!file_) return true;
    unsigned char header[44];
    Header(header, channels_, rate_, dataBytes_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(header, 1, sizeof header, file_) != sizeof header)
        failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_)
        SetError(error, "could not write all of " + name_);
    else if (cut_)
        SetError(error, name_ + " reached the WAV size limit; the rest was left out");
    return !failed_ && !cut_;
}

bool WriteWav(const std::string& file, const std::vector<float>& samples, int channels,
              int sampleRate, std::string* error) {
    WavWriter writer;
    if (!writer.Open(file, channels, sampleRate, error)) return false;
    // Open has already refused channels below 1, so this cannot divide by zero.
    writer.Write(samples.data(), static_cast<long long>(samples.size()) / channels);
    return writer.Close(error);
}

}  // namespace wb
