// Renders every audio source into one stereo stream. Mix() is the whole mixer: the audio
// system calls it once per frame with the frame's length in sample frames, and tests call
// it directly to read the output. Main thread only; the platform's sound output gets the
// result (AudioOutput).
//
// The chain: the sources (and the fading tails of stopped ones) are summed, those marked
// duckUnderOthers (the music) apart; that
// bed is added back lowered while the rest is loud (Ducker); a limiter keeps the sum at or
// below 0.89 of full scale, -1 dBFS (Limiter); then every tap hears the finished frames (a recorder
// writes them to a file).
#pragma once

#include <functional>
#include <vector>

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

    // Sound a source lets go of: a stopped voice's last few milliseconds, already faded
    // out, played from the start of the next Mix (times the listener's volume then), so a
    // stop never cuts a wave in the middle.
    static void AddTail(std::vector<float> frames, bool ducked);

    // Taps hear every mixed buffer (interleaved stereo, `frames` frames) after it is done.
    using Tap = std::function<void(const float* frames, int count)>;
    static int AddTap(Tap tap);  // returns an id for RemoveTap
    static void RemoveTap(int id);

    // The music's ducking gain (1 when nothing ducks it) and the limiter's gain now.
    static float DuckGain();
    static float LimiterGain();
};

}  // namespace wb
