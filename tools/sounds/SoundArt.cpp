/*
 * Synthesises short sounds as arrays of samples and mixes them into longer ones. The generators
 * work out a waveform frame by frame and shape its level over time, mostly through one shared gain
 * curve. Their results are then added into a plain buffer, which cuts the overhang, or a circular
 * one, which wraps it. Noise and filters carry state from call to call, so the order of calls
 * changes the output. Mixing does not limit levels, so scaling to a peak comes last.
 */
#include "tools/sounds/SoundArt.h"

#include <algorithm>
#include <cmath>

namespace wb::sounds {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kEndFade = 0.01f;  // seconds
// No note starts faster than this: a quicker rise is heard as a click.
constexpr float kShortestAttack = 0.005f;

}  // namespace

float Noise::Next() {
    // These shifts never turn a nonzero state into zero, where the sequence would stick; the
    // constructor replaces a zero seed for that reason.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::Between(float lo, float hi) {
    return lo + (hi - lo) * (Next() + 1) * 0.5f;
}

int Frames(float seconds, int rate) {
    return static_cast<int>(std::lround(seconds * static_cast<float>(rate)));
}

float Hz(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

OnePole::OnePole(float cutoff, int rate)
    : a_(1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate))) {}

float OnePole::Low(float x) {
    // Moves the output a fixed share of the way to the input: 700 Hz at 48000 gives a share of
    // about 0.088.
    y_ += a_ * (x - y_);
    return y_;
}

BandPass::BandPass(float centre, float q, int rate) {
    const float w = kTwoPi * centre / static_cast<float>(rate);
    const float alpha = std::sin(w) / (2 * q);
    const float a0 = 1 + alpha;
    // Dividing by a0 here saves doing it for each sample. The coefficient of the previous input is
    // zero, so x1_ serves only as a delay for x2_.
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
}

float BandPass::Process(float x) {
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float Envelope(float t, float attack, float decay, float length) {
    if (t < 0 || t >= length) return 0;
    attack = std::max(attack, kShortestAttack);
    float g = t < attack ? t / attack : 1.0f;
    if (t > attack) g *= std::pow(0.001f, (t - attack) / decay);
    // Multiplies whatever the decay has left, so even a slowly decaying note ends near zero: 5 ms
    // before the end the gain is halved.
    if (length - t < kEndFade) g *= (length - t) / kEndFade;
    return g;
}

Samples Pluck(float frequency, float seconds, int rate, float brightness, uint32_t seed) {
    // The period is a whole number of samples, so pitch is approximate: 440 Hz at 48000 gives 109.
    // With a period of 1 each sample would be averaged with itself and lose no highs.
    const int period = std::max(2, static_cast<int>(std::lround(rate / frequency)));
    Noise noise(seed);
    // The string is plucked: drawn into a triangle a third of the way along (a little noise
    // on it, so no two notes are the same), softened by two low-pass poles round the string
    // twice, so that it starts as a bright tone rather than a crackle.
    std::vector<float> line(static_cast<size_t>(period));
    for (size_t k = 0; k < line.size(); ++k) {
        const float x = static_cast<float>(k) / static_cast<float>(period), at = 0.3f;
        const float shape = x < at ? x / at : (1 - x) / (1 - at);
        // The triangle spans -0.8..0.8 and the noise adds up to 0.2, so the line starts within
        // -1..1.
        line[k] = 1.6f * (shape - 0.5f) + 0.2f * noise.Next();
    }
    OnePole soften(brightness * static_cast<float>(rate) * 0.25f, rate);
    OnePole again(brightness * static_cast<float>(rate) * 0.25f, rate);
    for (int pass = 0; pass < 2; ++pass)
        for (float& v : line) {
            // The first pass only settles the filters. The line is read in a circle, so starting
            // them from zero would leave a step where its end meets its start.
            const float smooth = again.Low(soften.Low(v));
            if (pass == 1) v = smooth;
        }
    Samples out(static_cast<size_t>(Frames(seconds, rate)));
    const float length = seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t at = i % line.size(), next = (i + 1) % line.size();
        const float v = line[at];
        // Averaging with the next sample dulls the tone on each trip round, and 0.996 drains the
        // rest slowly. The output uses v, read before this write.
        line[at] = 0.996f * 0.5f * (v + line[next]);
        out[i] = v * Envelope(static_cast<float>(i) / rate, 0.002f, length * 1.2f, length);
    }
    return out;
}

Samples Bell(float frequency, float seconds, int rate, float decay) {
    struct Partial {
        float ratio, gain, life;  // life: share of `decay`
    };
    static const Partial partials[] = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 0.7f},   {2.76f, 0.35f, 0.5f},
        {5.4f, 0.2f, 0.3f}, {8.93f, 0.1f, 0.18f},
    };
    Samples out(static_cast<size_t>(Frames(seconds, rate)));
    for (const Partial& p : partials) {
        // Partials above 12 kHz (or the Nyquist limit) only add a tick to the strike.
        if (frequency * p.ratio > std::min(12000.0f, rate * 0.45f)) continue;
        const float w = kTwoPi * frequency * p.ratio / rate;
        for (size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            // The gains add up to 2.15, so a bell can exceed full scale until it is normalised.
            out[i] += p.gain * std::sin(w * i) * Envelope(t, 0.002f, decay * p.life, seconds);
        }
    }
    return out;
}

Samples Chirp(float from, float to, float seconds, int rate, float attack, float decay) {
    Samples out(static_cast<size_t>(Frames(seconds, rate)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float f = from * std::pow(to / from, std::min(1.0f, t / seconds));
        // Summing the phase keeps the wave continuous while the frequency moves. A glide from 1100
        // to 260 Hz passes about 535 Hz halfway, their geometric mean.
        phase += kTwoPi * f / rate;
        out[i] = std::sin(phase) * Envelope(t, attack, decay, seconds);
    }
    return out;
}

Samples Pad(float frequency, float seconds, int rate, float attack, float release) {
    Samples out(static_cast<size_t>(Frames(seconds, rate)));
    const float detune = 1.003f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float rise = std::min(1.0f, t / attack);
        const float fall = std::min(1.0f, (seconds - t) / release);
        const float shape = rise * rise * (3 - 2 * rise) * fall * fall * (3 - 2 * fall);
        const float w = kTwoPi * frequency * t;
        // The detuned pair beats at 0.003 of the frequency, about 1.3 times a second at 440 Hz.
        out[i] =
            shape * (0.5f * std::sin(w) + 0.5f * std::sin(w * detune) + 0.15f * std::sin(2 * w));
    }
    return out;
}

void AddAt(Samples& into, const Samples& sound, int at, float gain) {
    for (size_t i = 0; i < sound.size(); ++i) {
        const long long to = at + static_cast<long long>(i);
        // A negative start drops the sound's head and keeps the rest in time.
        if (to < 0) continue;
        if (to >= static_cast<long long>(into.size())) break;
        into[static_cast<size_t>(to)] += sound[i] * gain;
    }
}

float Peak(const Samples& samples) {
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

void Normalise(Samples& samples, float peak) {
    const float now = Peak(samples);
    // Silence stays as it is, since scaling it would divide by zero.
    if (now <= 0) return;
    for (float& v : samples)
        v *= peak / now;
}

void LoopBuffer::Add(const Samples& sound, int at, float gain) {
    const long long n = static_cast<long long>(samples_.size());
    if (n == 0) return;
    for (size_t i = 0; i < sound.size(); ++i) {
        long long to = (at + static_cast<long long>(i)) % n;
        // The remainder of a negative number is negative in C++, so it is moved up into range. In
        // a loop of 96000, frame 96010 lands on 10 and frame -10 on 95990.
        if (to < 0) to += n;
        samples_[static_cast<size_t>(to)] += sound[i] * gain;
    }
}

void LoopBuffer::Filter(const std::function<float(float)>& filter) {
    for (float v : samples_)
        filter(v);  // the first time round only sets the filter's state
    for (float& v : samples_)
        v = filter(v);
}

}  // namespace wb::sounds
