// Writes the game's synthesised sounds into the asset folder:
//   build/bin/make_sounds [ASSET_ROOT]     (default: assets)
// writes ASSET_ROOT/Audio/<name>.wav (16-bit PCM, mono) or, for sounds of a second or more,
// <name>.ogg (Ogg Vorbis) for every recipe of SoundRecipes.h, and removes the file of the
// other kind (the game would read a .wav before a .ogg). Run by hand after a recipe
// changes; the files are kept.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/OggWriter.h"
#include "engine/audio/WavWriter.h"
#include "tools/sounds/SoundRecipes.h"

namespace {

bool Write(const wb::sounds::SoundRecipe& recipe, const std::string& folder) {
    const std::string file = folder + "/" + recipe.FileName();
    const wb::sounds::Samples samples = recipe.make(recipe.rate);
    std::string error;
    const bool written = recipe.Ogg() ? wb::WriteOgg(file, samples, 1, recipe.rate,
                                                     wb::sounds::SoundRecipe::kOggQuality, &error)
                                      : wb::WriteWav(file, samples, 1, recipe.rate, &error);
    if (!written) {
        std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(folder + "/" + recipe.name + (recipe.Ogg() ? ".wav" : ".ogg"), ec);
    std::printf("wrote %s (%.2f s, %ju bytes)\n", file.c_str(),
                double(samples.size()) / recipe.rate,
                std::uintmax_t(std::filesystem::file_size(file, ec)));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = std::string(argc > 1 ? argv[1] : "assets") + "/Audio";
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const auto& recipe : wb::sounds::Recipes())
        failures += !Write(recipe, folder);
    return failures == 0 ? 0 : 1;
}
