// The game's sounds, each a recipe over SoundArt: the pours (sand and liquid, both loops),
// a water baby's pop, the bowl's splash, the part-change chime, the final show's sparkle,
// a button's tap, and the background tune (Tune.h, four minutes in a loop). make_sounds
// writes them to assets/Audio: the short ones as <name>.wav (16-bit PCM), those of a second
// or more as <name>.ogg (Ogg Vorbis, a tenth of the size); the game plays them by name
// ("Audio/<name>") through the 2D sound player, whichever the file.
#pragma once

#include <string>
#include <vector>

#include "tools/sounds/SoundArt.h"

namespace wb::sounds {

struct SoundRecipe {
    std::string name;
    int rate;
    bool loops;  // made to be played in a loop: its end joins its start
    Samples (*make)(int rate);
    float seconds;  // how long it lasts

    // Sounds this long or longer are kept as Ogg Vorbis.
    static constexpr float kOggFromSeconds = 1.0f;
    // About 22 kbit/s for mono at 24 kHz; below it the coder's noise steps at a loop's seam.
    static constexpr float kOggQuality = 0.1f;
    bool Ogg() const { return seconds >= kOggFromSeconds; }
    std::string FileName() const { return name + (Ogg() ? ".ogg" : ".wav"); }
};

const std::vector<SoundRecipe>& Recipes();

}  // namespace wb::sounds
