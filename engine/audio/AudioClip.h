// A sound held in memory: interleaved float samples (-1..1) with their channel count and
// sample rate. Loaded by path through Resources::Load<AudioClip>("Audio/x"), which reads
// assets/Audio/x.wav (any PCM WAV) or, failing that, assets/Audio/x.ogg.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace wb {

class AudioClip {
public:
    // `samples` holds frames of `channels` interleaved samples each.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Number of sample frames (one sample per channel each).
    int sampleFrames() const { return frames_; }
    // Seconds.
    float length() const;
    // Sample of `channel` in frame `frame` (0 outside the clip).
    float Sample(int frame, int channel) const;
    const std::vector<float>& data() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
    int frames_;
};

template <>
struct ResourceTraits<AudioClip> {
    static constexpr const char* kind = "audio clip";
    // A sound is asked for at every play: one that is missing or unreadable is reported
    // once and not read again (until Resources::UnloadAll).
    static constexpr bool kRememberMissing = true;
    static std::shared_ptr<AudioClip> Load(const std::string& base, std::string& error);
};

}  // namespace wb
