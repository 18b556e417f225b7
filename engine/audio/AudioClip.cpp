/*
 * Keeps a clip's samples with a count of the frames decoded so far. While source_ is set, reading
 * past that count pulls in more pieces through DecodeThrough; when the source runs out, it is
 * dropped and the length becomes what was really decoded. Load finds the file and picks its
 * decoder by the ending.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/audio/AudioDecoding.h"

namespace wb {

// Divides by the corrected member channels_, so a channel count of 0 is harmless here; 10 samples
// in 4 channels count as 2 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 1),
      frames_(static_cast<int>(samples_.size() / channels_)),
      decodedFrames_(frames_) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples,
                     std::unique_ptr<AudioClipSource> source, int channels, int frequency,
                     int frames)
    : AudioClip(std::move(name), std::move(samples), channels, frequency) {
    source_ = std::move(source);
    frames_ = std::max(frames, decodedFrames_);
    // One allocation for the whole clip: growing a vector of minutes of sound copies it.
    samples_.reserve(static_cast<size_t>(frames_) * channels_);
    if (frames_ == decodedFrames_) source_.reset();
}

AudioClip::~AudioClip() = default;

float AudioClip::length() const {
    return static_cast<float>(frames_) / frequency_;
}

// Const because it changes only mutable members. If 1000 frames were announced and the source ends
// at 900, frames_ drops to 900, and Sample, which checks the range afterwards, returns 0 for frame
// 950.
void AudioClip::DecodeThrough(int frame) const {
    while (source_ && decodedFrames_ <= frame) {
        if (!source_->DecodeMore(samples_)) source_.reset();
        decodedFrames_ = static_cast<int>(samples_.size() / channels_);
    }
    if (!source_) frames_ = decodedFrames_;  // the data's own end
}

const std::vector<float>& AudioClip::data() const {
    // Asks for a frame beyond any clip's length, so decoding goes on until the source ends.
    if (source_) DecodeThrough(std::numeric_limits<int>::max() - 1);
    return samples_;
}

std::string AudioClip::FileOf(const std::string& base) {
    std::error_code ec;
    for (const char* ending : {".wav", ".ogg"})
        if (std::filesystem::is_regular_file(base + ending, ec)) return base + ending;
    return "";
}

std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::Load(const std::string& base,
                                                           std::string& error) {
    const std::string name = std::filesystem::path(base).filename().string();
    const std::string file = AudioClip::FileOf(base);
    if (file.empty()) {
        error = "no file " + base + ".wav or .ogg";
        return nullptr;
    }
    return file.ends_with(".wav") ? DecodeWav(file, name, error) : DecodeOgg(file, name, error);
}

}  // namespace wb
