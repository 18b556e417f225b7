/*
 * Keeps decoded samples and finds the file behind a resource path. Load picks .wav before .ogg by
 * existence alone, so a WAV that fails to decode is an error and the .ogg is not tried.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/AudioDecoding.h"

namespace wb {

// Counts below 1 become 1, which keeps the divisions defined. frames_ is declared last because it
// needs samples_ and channels_; 7 stereo samples make 3 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 1),
      frames_(static_cast<int>(samples_.size() / channels_)) {}

float AudioClip::length() const {
    return static_cast<float>(frames_) / frequency_;
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0;
    // In stereo, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
    return samples_[static_cast<size_t>(frame) * channels_ + channel];
}

std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::Load(const std::string& base,
                                                           std::string& error) {
    std::error_code ec;
    const std::string name = std::filesystem::path(base).filename().string();
    if (std::filesystem::is_regular_file(base + ".wav", ec)) {
        return DecodeWav(base + ".wav", name, error);
    }
    if (std::filesystem::is_regular_file(base + ".ogg", ec)) {
        return DecodeOgg(base + ".ogg", name, error);
    }
    error = "no file " + base + ".wav or .ogg";
    return nullptr;
}

}  // namespace wb
