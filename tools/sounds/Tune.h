// The background tune: four minutes that do not repeat before they loop. Twelve sections of
// eight bars at 96 beats a minute, each with chords of its own order, its own mix of
// instruments (a soft pad, a bass, a plucked arpeggio in one of several patterns, a bell or
// plucked melody, high chimes, a low heartbeat) and a melody drawn from the section's seed
// over the chords; the sections that return to the opening chords bring back its first
// phrase and vary the rest. Made in a loop buffer, so the last section's tails ring on into
// the first and the loop has no seam.
#pragma once

#include "tools/sounds/SoundArt.h"

namespace wb::sounds {

constexpr int kTuneBeatsPerMinute = 96;
constexpr int kTuneSections = 12;
constexpr int kTuneBarsPerSection = 8;

// The tune's length in seconds.
float TuneSeconds();
Samples Tune(int rate);

}  // namespace wb::sounds
