#include "tools/sounds/SoundRecipes.h"

#include <cmath>
#include <functional>

#include "tools/sounds/Tune.h"

namespace wb::sounds {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kPourSeconds = 2.0f;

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
        LoopBuffer loop(Frames(kPourSeconds, rate));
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

// A soft sphere bursting: a falling blip over a short puff of band-limited noise.
Samples Pop(int rate) {
    Samples s = Chirp(1100, 260, 0.11f, rate, 0.003f, 0.06f);
    Noise noise(5);
    BandPass puff(1800, 1.2f, rate);
    for (int i = 0; i < Frames(0.012f, rate); ++i)
        s[static_cast<size_t>(i)] +=
            0.9f * puff.Process(noise.Next()) * Envelope(float(i) / rate, 0.002f, 0.006f, 0.012f);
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
        // Bright at the strike, darkening as the water settles; the first 15 ms swell in.
        const float cutoff = 600 + 2000 * std::exp(-t * 9);
        y += (1 - std::exp(-kTwoPi * cutoff / rate)) * (noise.Next() - y);
        s[i] = y * Envelope(t, 0.015f, 0.5f, length);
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

// A light touch on a button: a short falling blip with a breath of noise.
Samples Tap(int rate) {
    Samples s = Chirp(1500, 1100, 0.05f, rate, 0.003f, 0.025f);
    Noise noise(3);
    BandPass breath(3000, 1.5f, rate);
    for (int i = 0; i < Frames(0.008f, rate); ++i)
        s[static_cast<size_t>(i)] +=
            0.5f * breath.Process(noise.Next()) * Envelope(float(i) / rate, 0.002f, 0.004f, 0.008f);
    Normalise(s, 0.45f);
    return s;
}

}  // namespace

const std::vector<SoundRecipe>& Recipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"SandPour", 48000, true, SandPour, kPourSeconds},
        {"LiquidPour", 48000, true, LiquidPour, kPourSeconds},
        {"Pop", 48000, false, Pop, 0.11f},
        {"Splash", 48000, false, Splash, 0.7f},
        {"Chime", 48000, false, Chime, 1.8f},
        {"Sparkle", 48000, false, Sparkle, 1.4f},
        {"Tap", 48000, false, Tap, 0.05f},
        {"Music", 24000, true, Tune, TuneSeconds()},
    };
    return recipes;
}

}  // namespace wb::sounds
