// Where mixed sound goes: the sound device of the platform back end (SDL's audio device on
// desktop, Web Audio in a browser, a sink that plays nothing headless). The audio system
// hands it each frame's mixed stereo frames; the output plays them as it can.
#pragma once

namespace wb {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Rate the output was opened with.
    virtual int SampleRate() const = 0;
    // Hands `count` interleaved stereo frames (2 × count floats) to the device.
    virtual void Queue(const float* frames, int count) = 0;
    // Frames of queued sound the device has taken so far (silence it played not counted).
    virtual long long FramesPlayed() const = 0;
};

}  // namespace wb
