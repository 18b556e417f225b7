// Records what the mixer puts out into a WAV file (16-bit PCM, stereo, at the mixer's
// rate). While recording it taps the mixer, so it hears exactly the frames the audio system
// mixes: a frame's worth of sound per frame of the loop, in game time on a virtual clock,
// so a headless run's recording is as long as the time it played.
//
//   AudioRecorder recorder;
//   if (!recorder.Start("out.wav", &error)) ...;
//   ... frames ...
//   recorder.Stop(&error);
#pragma once

#include <string>

#include "engine/audio/WavWriter.h"

namespace wb {

class AudioRecorder {
public:
    AudioRecorder() = default;
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    bool Start(const std::string& file, std::string* error);
    // Finishes the file; false with *error when not all of it could be written.
    bool Stop(std::string* error = nullptr);
    bool Recording() const { return tap_ != 0; }
    long long FramesRecorded() const { return writer_.FramesWritten(); }

private:
    WavWriter writer_;
    int tap_ = 0;
};

}  // namespace wb
