#include "tools/sounds/SoundRecipes.h"

#include <cmath>
#include <functional>

namespace wb::sounds {
namespace {

constexpr float kTwoPi = 6.2831853f;

float Hz(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

// A slow swell of the loop's level, whole periods over the loop so that it joins up.
void Swell(Samples& s, int periods, float depth) {
    const float n = static_cast<float>(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 1.0f - depth * 0.5f * (1 - std::cos(kTwoPi * periods * i / n));
}

// The loop of a pour, 2 s: noise through `bed`, with `count` small sounds made by `speck`
// scattered over it at random places, at levels between `quiet` and `loud`, swelling slowly.
struct PourLoop {
    std::function<float(float)> bed;
    int count;
    std::function<Samples(Noise&)> speck;
    float quiet, loud;
    int swells;
    float swellDepth;

    Samples Make(int rate, Noise& noise) const {
        LoopBuffer loop(Frames(2.0f, rate));
        for (float& v : loop.samples())
            v = noise.Next();
        loop.Filter(bed);
        const float length = float(loop.samples().size());
        for (int i = 0; i < count; ++i) {
            const Samples sound = speck(noise);
            loop.Add(sound, static_cast<int>(noise.Between(0, length)), noise.Between(quiet, loud));
        }
        Swell(loop.samples(), swells, swellDepth);
        Normalise(loop.samples(), 0.5f);
        return loop.samples();
    }
};

// Grains of sand: a steady high hiss with many tiny ticks over it.
Samples SandPour(int rate) {
    Noise noise(11);
    BandPass hiss(5200, 0.6f, rate);
    OnePole lowCut(1400, rate);
    auto grain = [rate](Noise& n) {
        BandPass tone(n.Between(2500, 8000), 2.0f, rate);
        Samples s(static_cast<size_t>(Frames(n.Between(0.001f, 0.004f), rate)));
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = tone.Process(n.Next()) * Envelope(float(i) / rate, 0.0003f, 0.002f, 1);
        return s;
    };
    auto bed = [&](float x) { return 0.35f * lowCut.High(hiss.Process(x)); };
    return PourLoop{bed, 1800, grain, 0.2f, 1.0f, 3, 0.25f}.Make(rate, noise);
}

// A stream of liquid: a low rush with bubbles rising through it.
Samples LiquidPour(int rate) {
    Noise noise(23);
    OnePole rush(700, rate);
    BandPass body(450, 0.8f, rate);
    auto bubble = [rate](Noise& n) {
        const float f = n.Between(320, 1100), length = n.Between(0.03f, 0.07f);
        return Chirp(f, f * 1.7f, length, rate, 0.002f, length * 0.8f);
    };
    auto bed = [&](float x) { return 0.6f * body.Process(rush.Low(x)); };
    return PourLoop{bed, 90, bubble, 0.05f, 0.16f, 2, 0.3f}.Make(rate, noise);
}

// A soft sphere bursting: a falling blip and a tiny click.
Samples Pop(int rate) {
    Samples s = Chirp(1100, 260, 0.11f, rate, 0.001f, 0.06f);
    Noise noise(5);
    OnePole lowCut(2500, rate);
    for (int i = 0; i < Frames(0.004f, rate); ++i)
        s[static_cast<size_t>(i)] +=
            0.5f * lowCut.High(noise.Next()) * Envelope(float(i) / rate, 0.0002f, 0.003f, 0.004f);
    Normalise(s, 0.8f);
    return s;
}

// Water babies landing in the bowl: a wash of noise darkening as it falls, and drops.
Samples Splash(int rate) {
    const float length = 0.7f;
    Samples s(static_cast<size_t>(Frames(length, rate)));
    Noise noise(31);
    float y = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / rate;
        const float cutoff = 800 + 5200 * std::exp(-t * 9);
        y += (1 - std::exp(-kTwoPi * cutoff / rate)) * (noise.Next() - y);
        s[i] = y * Envelope(t, 0.004f, 0.5f, length);
    }
    for (int d = 0; d < 6; ++d) {
        const float f = noise.Between(700, 1600);
        AddAt(s, Chirp(f, f * 1.5f, 0.05f, rate, 0.002f, 0.04f),
              Frames(noise.Between(0.04f, 0.4f), rate), noise.Between(0.15f, 0.35f));
    }
    Normalise(s, 0.7f);
    return s;
}

// A part is done: four bell notes climbing a major chord.
Samples Chime(int rate) {
    Samples s(static_cast<size_t>(Frames(1.8f, rate)));
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        AddAt(s, Bell(Hz(notes[i]), 1.5f, rate, 1.1f), Frames(0.09f * i, rate), 1.0f - 0.12f * i);
    Normalise(s, 0.6f);
    return s;
}

// The finished bottle shines: quick high pings growing denser, over a faint shimmer.
Samples Sparkle(int rate) {
    const float length = 1.4f;
    Samples s(static_cast<size_t>(Frames(length, rate)));
    Noise noise(47);
    const int pentatonic[] = {96, 98, 100, 103, 105, 108};
    for (int p = 0; p < 26; ++p) {
        const float at = length * 0.75f * std::sqrt(float(p) / 26);
        AddAt(s, Bell(Hz(pentatonic[p % 6]), 0.4f, rate, 0.25f), Frames(at, rate),
              noise.Between(0.25f, 0.6f));
    }
    OnePole lowCut(6000, rate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += 0.08f * lowCut.High(noise.Next()) * Envelope(float(i) / rate, 0.3f, 0.9f, length);
    Normalise(s, 0.55f);
    return s;
}

// A light touch on a button.
Samples Tap(int rate) {
    Samples s = Chirp(1500, 1100, 0.05f, rate, 0.0005f, 0.025f);
    Noise noise(3);
    for (int i = 0; i < Frames(0.002f, rate); ++i)
        s[static_cast<size_t>(i)] +=
            0.3f * noise.Next() * Envelope(float(i) / rate, 0.0003f, 0.0015f, 0.002f);
    Normalise(s, 0.45f);
    return s;
}

// The background tune: C, A minor, F and G, two bars each at 120 beats a minute, with a
// pad, a plucked arpeggio, a bass and a few bell notes; made in a loop buffer, so the
// tails of the last bar ring on into the first.
Samples Music(int rate) {
    const int beat = Frames(0.5f, rate);
    LoopBuffer loop(32 * beat);
    struct Chord {
        int root, third, fifth;
    };
    const Chord chords[] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};
    const int arpeggio[] = {0, 1, 2, 1, 3, 1, 2, 1};  // root, third, fifth, third, octave...
    const int melody[] = {76, 79, 81, 79, 76, 74, 72, 74, 77, 76, 74, 72, 71, 74, 79, 74};
    uint32_t seed = 100;
    for (int c = 0; c < 4; ++c) {
        const Chord& ch = chords[c];
        const int tones[] = {ch.root, ch.third, ch.fifth, ch.root + 12};
        const int start = c * 8 * beat;
        for (int tone : {ch.root + 12, ch.third + 12, ch.fifth + 12})
            loop.Add(Bell(Hz(tone), 4.6f, rate, 6.0f), start, 0.05f);
        for (int bar = 0; bar < 2; ++bar)
            for (int bass = 0; bass < 2; ++bass)
                loop.Add(Pluck(Hz(ch.root - 12), 1.8f, rate, 0.25f, seed++),
                         start + (bar * 4 + bass * 2) * beat, 0.5f);
        for (int e = 0; e < 16; ++e)
            loop.Add(Pluck(Hz(tones[arpeggio[e % 8]] + 24), 0.9f, rate, 0.45f, seed++),
                     start + e * beat / 2, 0.22f);
        for (int m = 0; m < 4; ++m)
            loop.Add(Bell(Hz(melody[c * 4 + m]), 1.6f, rate, 1.3f), start + m * 2 * beat, 0.14f);
    }
    OnePole soften(5000, rate);
    loop.Filter([&](float x) { return soften.Low(x); });
    Normalise(loop.samples(), 0.7f);
    return loop.samples();
}

}  // namespace

const std::vector<SoundRecipe>& Recipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"SandPour", 48000, true, SandPour}, {"LiquidPour", 48000, true, LiquidPour},
        {"Pop", 48000, false, Pop},          {"Splash", 48000, false, Splash},
        {"Chime", 48000, false, Chime},      {"Sparkle", 48000, false, Sparkle},
        {"Tap", 48000, false, Tap},          {"Music", 24000, true, Music},
    };
    return recipes;
}

}  // namespace wb::sounds
