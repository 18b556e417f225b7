// Renders every audio source into one stereo stream. Mix() is the whole mixer: the audio
// system calls it once per frame with the frame's length in sample frames, and tests call
// it directly to read the output. Main thread only; the platform's sound output gets the
// result (AudioOutput).
#pragma once

namespace wb {

class AudioSource;

class AudioMixer {
public:
    static constexpr int kChannels = 2;

    // Output sample rate (48000 unless the device gave another).
    static int SampleRate();
    static void SetSampleRate(int rate);

    // Writes `frames` interleaved stereo frames (2 × frames floats, each in -1..1) into
    // `out` and advances every source by that much time. Silent without an active listener
    // (playback still advances).
    static void Mix(float* out, int frames);

    // Sources register themselves for their lifetime, in creation order.
    static void Add(AudioSource* source);
    static void Remove(AudioSource* source);
};

}  // namespace wb
