// The engine system that drives audio: at the end of every frame it mixes the frame's
// unscaled time of sound (AudioMixer::Mix), which also advances playback, and hands the
// result to the sound device when one is open. Without a device playback still advances, so
// headless runs see clips end on time.
#pragma once

#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/audio/AudioDevice.h"

namespace wb {

class AudioSystem : public EngineSystem {
public:
    // `openDevice`: open the sound output (SDL's dummy driver when SDL_AUDIODRIVER=dummy).
    explicit AudioSystem(bool openDevice = true, int sampleRate = 48000);
    ~AudioSystem() override;

    const char* Name() const override { return "Audio"; }
    void EndFrame() override;
    void Shutdown() override;

    bool DeviceOpen() const { return device_.IsOpen(); }
    const AudioDevice& device() const { return device_; }

private:
    AudioDevice device_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;  // fraction of a sample frame carried to the next frame
};

}  // namespace wb
