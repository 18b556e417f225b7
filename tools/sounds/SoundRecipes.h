// The game's sounds, each a recipe over SoundArt: the pours (sand and liquid, both loops),
// a water baby's pop, the bowl's splash, the part-change chime, the final show's sparkle,
// a button's tap, and the background tune (a loop of 16 s). make_sounds writes them to
// assets/Audio/<name>.wav; the game plays them by name through the 2D sound player.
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
};

const std::vector<SoundRecipe>& Recipes();

}  // namespace wb::sounds
