// Building blocks for synthesising the game's sounds (no recording is used): seeded noise,
// filters, envelopes, plucked strings, bells and pads, and a loop buffer that wraps what runs
// past its end back to its start, so a sound made in it repeats without a seam. Samples
// are mono floats in -1..1 at a given rate.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace wb::sounds {

using Samples = std::vector<float>;

// A small, seeded random source, so the tool writes the same files every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();                       // uniform in -1..1
    float Between(float lo, float hi);  // uniform in lo..hi

private:
    uint32_t state_;
};

int Frames(float seconds, int rate);
// The frequency of a MIDI note number (69 is A4, 440 Hz).
float Hz(int midiNote);

// A one-pole low-pass or high-pass filter at `cutoff` Hz.
class OnePole {
public:
    OnePole(float cutoff, int rate);
    float Low(float x);
    float High(float x) { return x - Low(x); }

private:
    float a_;
    float y_ = 0;
};

// A resonant band-pass (constant peak gain) at `centre` Hz with quality `q`.
class BandPass {
public:
    BandPass(float centre, float q, int rate);
    float Process(float x);

private:
    float b0_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Gain over time t (seconds) of a note `length` long: a linear rise over `attack` (5 ms at
// the least, so that no note clicks on), then an exponential fall by 60 dB over `decay`,
// and a 10 ms fade at the very end so nothing stops with a step.
float Envelope(float t, float attack, float decay, float length);

// A plucked string: a delay line drawn into a softened triangle (with a touch of seeded
// noise) that loses its highs on every pass.
Samples Pluck(float frequency, float seconds, int rate, float brightness, uint32_t seed);
// A struck bell: inharmonic partials (none above 12 kHz), the higher ones dying sooner.
Samples Bell(float frequency, float seconds, int rate, float decay);
// A soft held tone: two slightly detuned sines and an octave, swelling in over `attack`
// and out over `release` seconds along smooth curves.
Samples Pad(float frequency, float seconds, int rate, float attack, float release);
// A sine whose frequency glides from `from` to `to` Hz (exponentially), under `Envelope`.
Samples Chirp(float from, float to, float seconds, int rate, float attack, float decay);

// Adds `sound` times `gain` into `into` from frame `at` on; what runs past the end is cut.
void AddAt(Samples& into, const Samples& sound, int at, float gain);
// Scales so the loudest sample is `peak`.
void Normalise(Samples& samples, float peak);
float Peak(const Samples& samples);

// A buffer of fixed length whose end joins its start: a sound added near the end goes on
// from the beginning, so the buffer, played in a loop, has no seam.
class LoopBuffer {
public:
    explicit LoopBuffer(int frames) : samples_(static_cast<size_t>(frames), 0.0f) {}
    void Add(const Samples& sound, int at, float gain);
    // Runs `filter` over the buffer twice round and keeps the second pass, so the filter's
    // state at the start is the one it has at the end.
    void Filter(const std::function<float(float)>& filter);
    const Samples& samples() const { return samples_; }
    Samples& samples() { return samples_; }

private:
    Samples samples_;
};

}  // namespace wb::sounds
