#include "tools/sounds/Tune.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace wb::sounds {
namespace {

constexpr int kBeatsPerBar = 4;

enum Chord { C, Dm, Em, F, G, Am };
// Each chord's root, third and fifth around middle C.
constexpr int kTriads[][3] = {{48, 52, 55}, {50, 53, 57}, {52, 55, 59},
                              {53, 57, 60}, {55, 59, 62}, {57, 60, 64}};

enum class Arpeggio { none, eighths, broken, rolling };
enum class Lead { sparseBells, bells, pluck };

struct Section {
    Chord bars[kTuneBarsPerSection];
    Arpeggio arpeggio;
    Lead lead;
    bool bass, heartbeat, chimes;
    uint32_t seed;  // the melody over the section's bars
    bool returns;   // opens with the tune's first phrase (its first four bars are those chords)
    int lift;       // semitones the melody is played above where it is written
};

// The form: an opening, the theme (A) and its returns, a second theme (B), a bridge, a calm
// section, a new colour (E) and a close that leads back to the opening.
constexpr Section kSections[kTuneSections] = {
    {{C, F, Am, G, C, F, G, G},
     Arpeggio::none,
     Lead::sparseBells,
     false,
     false,
     true,
     11,
     false,
     0},
    {{C, Am, F, G, C, Am, F, G}, Arpeggio::eighths, Lead::bells, true, false, false, 1, true, 0},
    {{C, Am, F, G, C, Am, F, G}, Arpeggio::broken, Lead::pluck, true, false, true, 2, true, 12},
    {{Am, F, C, G, Am, F, C, G}, Arpeggio::rolling, Lead::bells, true, true, false, 3, false, 0},
    {{C, Am, F, G, Dm, G, C, C}, Arpeggio::eighths, Lead::pluck, true, true, true, 4, true, 0},
    {{F, G, Em, Am, Dm, G, Em, Am}, Arpeggio::none, Lead::pluck, true, false, true, 5, false, 0},
    {{Am, F, C, G, F, G, C, C}, Arpeggio::broken, Lead::pluck, true, false, true, 6, false, 0},
    {{C, F, C, F, Am, F, G, G}, Arpeggio::none, Lead::sparseBells, false, false, true, 7, false, 0},
    {{C, Am, F, G, C, Am, F, G}, Arpeggio::rolling, Lead::bells, true, true, false, 8, true, 12},
    {{Em, Am, F, G, Em, Am, Dm, G}, Arpeggio::eighths, Lead::pluck, true, true, true, 9, false, 0},
    {{Am, F, C, G, Am, F, G, G}, Arpeggio::eighths, Lead::bells, true, true, false, 10, false, 12},
    {{C, F, Am, G, F, G, C, C},
     Arpeggio::broken,
     Lead::sparseBells,
     true,
     false,
     true,
     12,
     false,
     0},
};
constexpr uint32_t kThemeSeed = 1;  // the seed of the theme's first phrase

// Where in a bar the bass plays, in beats.
const std::vector<std::vector<float>> kBassRhythms = {
    {0, 2}, {0, 1.5f, 2}, {0, 2, 3}, {0, 0.5f, 2, 2.5f}, {0, 3}};

// How a section plays its backing: one of the bass rhythms, the pad's voicing (which of
// the chord's tones it holds where) and the arpeggio's register.
struct Style {
    size_t bassRhythm;
    int padVoicing;
    int arpeggioLift;  // semitones
};
constexpr int kPadVoicings[][3][2] = {
    // {tone of the triad, octaves up} for each of three
    {{0, 1}, {2, 1}, {0, 2}},
    {{1, 1}, {2, 1}, {0, 2}},
    {{0, 1}, {1, 1}, {2, 2}},
};

// Rhythms of a bar of melody, in beats.
const std::vector<std::vector<float>> kRhythms = {{1, 1, 1, 1},    {2, 1, 1}, {1, 1, 2},
                                                  {1.5f, 0.5f, 2}, {3, 1},    {0.5f, 0.5f, 1, 2}};
const std::vector<std::vector<float>> kSparseRhythms = {{4}, {2, 2}, {3, 1}};
// C major pentatonic from G4 to E6: the melody's notes between the chords' own.
constexpr int kScale[] = {67, 69, 72, 74, 76, 79, 81, 84, 86, 88};
constexpr int kScaleSize = sizeof(kScale) / sizeof(kScale[0]);

struct Note {
    float beat;  // from the section's start
    int pitch;
};

// The chord tone nearest `pitch` within the melody's range.
int NearestChordTone(Chord chord, int pitch) {
    int best = pitch, distance = 1000;
    for (int octave = 60; octave <= 84; octave += 12)
        for (int tone : kTriads[chord]) {
            const int p = tone % 12 + octave;
            if (p < kScale[0] || p > kScale[kScaleSize - 1]) continue;
            if (std::abs(p - pitch) < distance) distance = std::abs(p - pitch), best = p;
        }
    return best;
}

// A melody over `bars` (from `first` on): each bar opens on a chord tone near where the
// line is, and walks the scale in small steps after it.
void Melody(const Chord* bars, int first, int count, bool sparse, Noise& noise,
            std::vector<Note>& notes) {
    int at = 4;  // index into kScale
    const auto& rhythms = sparse ? kSparseRhythms : kRhythms;
    for (int bar = first; bar < first + count; ++bar) {
        const auto& rhythm = rhythms[size_t(noise.Between(0, float(rhythms.size()) - 0.01f))];
        float beat = float(bar * kBeatsPerBar);
        for (size_t n = 0; n < rhythm.size(); ++n) {
            at = std::clamp(at + int(std::lround(noise.Between(-2.4f, 2.4f))), 0, kScaleSize - 1);
            const int pitch = n == 0 ? NearestChordTone(bars[bar], kScale[at]) : kScale[at];
            notes.push_back({beat, pitch});
            beat += rhythm[n];
        }
    }
}

// The patterns of the arpeggio: indices into root, third, fifth and octave, and how many
// notes a bar holds.
struct Pattern {
    std::vector<int> tones;
    int perBar;
    float gain;
};
Pattern PatternOf(Arpeggio a) {
    switch (a) {
        case Arpeggio::eighths:
            return {{0, 1, 2, 1, 3, 1, 2, 1}, 8, 0.16f};
        case Arpeggio::broken:
            return {{0, 2, 1, 3, 2, 1, 3, 2}, 8, 0.15f};
        case Arpeggio::rolling:
            return {{0, 1, 2, 3, 2, 1, 2, 3}, 16, 0.1f};
        default:
            return {{}, 0, 0};
    }
}

class Composer {
public:
    explicit Composer(int rate)
        : rate_(rate),
          beat_(Frames(60.0f / kTuneBeatsPerMinute, rate)),
          loop_(beat_ * kBeatsPerBar * kTuneBarsPerSection * kTuneSections) {}

    Samples Compose() {
        for (int s = 0; s < kTuneSections; ++s)
            Play(kSections[s], s * kTuneBarsPerSection * kBeatsPerBar);
        OnePole soften(5000, rate_);
        loop_.Filter([&](float x) { return soften.Low(x); });
        Normalise(loop_.samples(), 0.8f);
        return loop_.samples();
    }

private:
    void Add(const Samples& sound, float beat, float gain) {
        loop_.Add(sound, static_cast<int>(std::lround(beat * float(beat_))), gain);
    }

    void Play(const Section& section, int startBeat) {
        // Each section's own way with the backing, drawn from its seed.
        Noise style(section.seed * 7919u + 17u);
        const Style backing{size_t(style.Between(0, float(kBassRhythms.size()) - 0.01f)),
                            int(style.Between(0, 2.99f)), style.Next() > 0 ? 12 : 0};
        for (int bar = 0; bar < kTuneBarsPerSection; ++bar) {
            const float at = float(startBeat + bar * kBeatsPerBar);
            const Chord chord = section.bars[bar];
            Backing(section, backing, chord, at, bar);
        }
        std::vector<Note> notes;
        const bool sparse = section.lead == Lead::sparseBells;
        Noise theme(kThemeSeed), own(section.seed);
        const int half = kTuneBarsPerSection / 2;
        Melody(section.bars, 0, half, sparse, section.returns ? theme : own, notes);
        Melody(section.bars, half, half, sparse, own, notes);
        for (const Note& n : notes)
            Lead(section.lead, n.pitch + section.lift, float(startBeat) + n.beat);
    }

    // The chords under the melody, in the section's style. The second phrase of a section
    // varies the first: the pad in its next voicing, the bass on its next rhythm, the
    // arpeggio turned round.
    void Backing(const Section& section, const Style& style, Chord chord, float at, int bar) {
        const int* triad = kTriads[chord];
        const bool second = bar >= kTuneBarsPerSection / 2;
        const float barSeconds = 4 * 60.0f / kTuneBeatsPerMinute;
        for (const auto& [tone, octaves] : kPadVoicings[(style.padVoicing + second) % 3])
            Add(Pad(Hz(triad[tone] + 12 * octaves), barSeconds + 0.9f, rate_, 0.5f, 0.9f), at,
                0.05f);
        const auto& bassBeats = kBassRhythms[(style.bassRhythm + second) % kBassRhythms.size()];
        if (section.bass)
            for (float b : bassBeats)
                Add(Pluck(Hz(triad[0] - 12), 1.3f, rate_, 0.2f, seed_++), at + b, 0.42f);
        if (section.heartbeat)
            for (int b : {0, 2})
                Add(Chirp(85, 45, 0.22f, rate_, 0.006f, 0.16f), at + float(b), 0.3f);
        const Pattern p = PatternOf(section.arpeggio);
        const int lift = 12 + style.arpeggioLift;
        const int tones[] = {triad[0] + lift, triad[1] + lift, triad[2] + lift,
                             triad[0] + lift + 12};
        for (int n = 0; n < p.perBar; ++n) {
            const size_t step = size_t(second ? p.perBar - 1 - n : n) % p.tones.size();
            Add(Pluck(Hz(tones[p.tones[step]]), 0.8f, rate_, 0.28f, seed_++),
                at + float(n * kBeatsPerBar) / float(p.perBar), p.gain);
        }
        if (section.chimes && bar % 4 == 3)
            Add(Bell(Hz(triad[2] + 24), 2.5f, rate_, 2.2f), at + 3, 0.06f);
    }

    void Lead(Lead lead, int pitch, float beat) {
        switch (lead) {
            case Lead::sparseBells:
                Add(Bell(Hz(pitch), 2.6f, rate_, 2.0f), beat, 0.12f);
                break;
            case Lead::bells:
                Add(Bell(Hz(pitch), 1.6f, rate_, 1.3f), beat, 0.13f);
                break;
            case Lead::pluck:
                Add(Pluck(Hz(pitch), 1.1f, rate_, 0.3f, seed_++), beat, 0.22f);
                break;
        }
    }

    int rate_;
    int beat_;  // frames
    LoopBuffer loop_;
    uint32_t seed_ = 100;  // the plucks' own noise
};

}  // namespace

float TuneSeconds() {
    return float(kTuneSections * kTuneBarsPerSection * kBeatsPerBar) * 60.0f / kTuneBeatsPerMinute;
}

Samples Tune(int rate) {
    return Composer(rate).Compose();
}

}  // namespace wb::sounds
