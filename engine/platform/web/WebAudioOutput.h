// The web sound output: Web Audio. Browsers let a page make sound only after a person has
// touched it, so the audio context is made at the first tap, click or key press; until then
// the mix is dropped. A script node pulls the queued frames (a quarter second at most) on
// the page's own thread; the page's hiding suspends the context and its showing resumes it.
#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"

namespace wb {

class WebAudioOutput : public AudioOutput {
public:
    explicit WebAudioOutput(int sampleRate);
    ~WebAudioOutput() override;

    int SampleRate() const override;
    void Queue(const float* frames, int count) override;
    long long FramesPlayed() const override;

    // Hidden page: no sound until it shows again.
    static void Suspend(bool suspended);

private:
    int sampleRate_;
};

}  // namespace wb
