// Writes the game's synthesised sounds into the asset folder:
//   build/bin/make_sounds [ASSET_ROOT]     (default: assets)
// writes ASSET_ROOT/Audio/<name>.wav (16-bit PCM, mono) for every recipe of
// SoundRecipes.h. Run by hand after a recipe changes; the WAV files are kept.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/WavWriter.h"
#include "tools/sounds/SoundRecipes.h"

int main(int argc, char** argv) {
    const std::string folder = std::string(argc > 1 ? argv[1] : "assets") + "/Audio";
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const auto& recipe : wb::sounds::Recipes()) {
        const std::string file = folder + "/" + recipe.name + ".wav";
        const wb::sounds::Samples samples = recipe.make(recipe.rate);
        std::string error;
        if (wb::WriteWav(file, samples, 1, recipe.rate, &error)) {
            std::printf("wrote %s (%.2f s)\n", file.c_str(), double(samples.size()) / recipe.rate);
        } else {
            std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
