// The engine system that drives audio: at the end of every frame it mixes the frame's
// unscaled time of sound (AudioMixer::Mix), which also advances playback, and hands the
// result to the platform's sound output when there is one. Without one playback still
// advances, so headless runs see clips end on time.
#pragma once

#include <vector>

#include <memory>
#include "engine/app/EngineSystem.h"

#include "engine/audio/AudioOutput.h"

namespace wb {

class AudioSystem : public EngineSystem {
public:
    // `output`: where the mix goes (Platform::OpenAudio); nullptr: nowhere.
    explicit AudioSystem(std::unique_ptr<AudioOutput> output = nullptr, int sampleRate = 48000);
    ~AudioSystem() override;

    const char* Name() const override { return "Audio"; }
    void EndFrame() override;
    void Shutdown() override;

    bool DeviceOpen() const { return output_ != nullptr; }
    // The output, or nullptr.
    const AudioOutput* output() const { return output_.get(); }

private:
    std::unique_ptr<AudioOutput> output_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;  // fraction of a sample frame carried to the next frame
};

}  // namespace wb
