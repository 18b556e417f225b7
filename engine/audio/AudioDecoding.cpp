#include "engine/audio/AudioDecoding.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"

namespace wb {

std::shared_ptr<AudioClip> DecodeWav(const std::string& file, const std::string& name,
                                     std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read WAV: cannot open " + file;
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    WavSound sound;
    if (!ReadWav(bytes, sound, error)) return nullptr;
    return std::make_shared<AudioClip>(name, std::move(sound.samples), sound.channels,
                                       sound.frequency);
}

std::shared_ptr<AudioClip> DecodeOgg(const std::string& file, const std::string& name,
                                     std::string* error) {
    int channels = 0;
    int rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &pcm);
    if (frames < 0 || !pcm || channels <= 0) {
        std::free(pcm);
        if (error) *error = "cannot decode Ogg Vorbis data";
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = pcm[i] / 32768.0f;
    std::free(pcm);
    return std::make_shared<AudioClip>(name, std::move(samples), channels, rate);
}

}  // namespace wb
