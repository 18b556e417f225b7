// A sound held in memory: interleaved float samples (-1..1) with their channel count and
// sample rate. Loaded by path through Resources::Load<AudioClip>("Audio/x"), which reads
// assets/Audio/x.wav (any PCM WAV) or, failing that, assets/Audio/x.ogg.
//
// A long compressed sound (the music) is decoded as it is played rather than all at once
// when loaded: the clip knows its length from the file, and reading a sample past what is
// decoded so far decodes up to it. Decoding a few minutes of music at once would hold a
// phone browser's main thread for half a second; a frame's share is a fraction of a
// millisecond. The samples are the same either way. Clips are used by one thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace wb {

// Where the rest of a clip decoded as it plays comes from.
class AudioClipSource {
public:
    virtual ~AudioClipSource() = default;
    // Appends the next piece of interleaved samples to `samples`; false when there are no
    // more (the end, or damage: what came before stays and plays).
    virtual bool DecodeMore(std::vector<float>& samples) = 0;
};

class AudioClip {
public:
    // `samples` holds frames of `channels` interleaved samples each.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    // A clip of `frames` frames (the file's own length) whose first `samples` are decoded
    // and the rest come from `source` when they are first read.
    AudioClip(std::string name, std::vector<float> samples, std::unique_ptr<AudioClipSource> source,
              int channels, int frequency, int frames);
    ~AudioClip();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Number of sample frames (one sample per channel each). Of a clip decoded as it plays,
    // the file's length until decoding finds the data ends sooner (a damaged file).
    int sampleFrames() const { return frames_; }
    // Seconds.
    float length() const;
    // Sample of `channel` in frame `frame` (0 outside the clip).
    float Sample(int frame, int channel) const {
        if (frame >= decodedFrames_ && frame < frames_) DecodeThrough(frame);
        if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0;
        return samples_[static_cast<size_t>(frame) * channels_ + channel];
    }
    // Every sample (what is not decoded yet is decoded first).
    const std::vector<float>& data() const;
    // Whether all of the clip is decoded.
    bool Decoded() const { return source_ == nullptr; }
    // The file a clip is read from for `base`, a file path without its ending: base.wav,
    // else base.ogg; empty when neither is there.
    static std::string FileOf(const std::string& base);

private:
    void DecodeThrough(int frame) const;

    std::string name_;
    mutable std::vector<float> samples_;
    mutable std::unique_ptr<AudioClipSource> source_;  // null once everything is decoded
    int channels_;
    int frequency_;
    mutable int frames_;
    mutable int decodedFrames_;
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
