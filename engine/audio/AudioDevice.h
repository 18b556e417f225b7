// The sound output: SDL2's audio device, fed from a queue of mixed frames (AudioRing) that
// the device's own thread drains. Headless runs use SDL's "dummy" driver, which consumes
// the queue at the real sample rate and plays nothing.
#pragma once

#include <memory>

namespace wb {

class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output for interleaved float stereo at `sampleRate`. Returns false
    // after one log line when there is no device.
    bool Open(int sampleRate);
    void Close();
    bool IsOpen() const;
    // Rate the device was opened with.
    int SampleRate() const;

    // Hands mixed stereo frames to the device.
    void Queue(const float* frames, int count);
    // Frames of queued sound the device has taken so far (silence it played not counted).
    long long FramesPlayed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wb
