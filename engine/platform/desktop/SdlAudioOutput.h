// The desktop sound output: SDL2's audio device, fed from a queue of mixed frames
// (AudioRing) that the device's own thread drains. With SDL_AUDIODRIVER=dummy it consumes
// the queue at the real sample rate and plays nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"

namespace wb {

class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default output for interleaved float stereo at `sampleRate`; nullptr after
    // one log line when there is no device.
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int SampleRate() const override;
    void Queue(const float* frames, int count) override;
    long long FramesPlayed() const override;

private:
    SdlAudioOutput();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wb
