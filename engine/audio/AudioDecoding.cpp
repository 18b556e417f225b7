#include "engine/audio/AudioDecoding.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioClip.h"

namespace wb {
namespace {

// Converts the decoded WAV buffer to interleaved floats at the file's own rate and layout.
bool ToFloats(const SDL_AudioSpec& wav, Uint8* buffer, Uint32 length, std::vector<float>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels,
                          wav.freq) < 0) {
        return false;
    }
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    out.resize(bytes / sizeof(float));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(const std::string& file, const std::string& name,
                                     std::string* error) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) {
        if (error) *error = std::string("cannot read WAV: ") + SDL_GetError();
        return nullptr;
    }
    std::vector<float> samples;
    bool ok = ToFloats(wav, buffer, length, samples);
    SDL_FreeWAV(buffer);
    if (!ok) {
        if (error) *error = std::string("cannot convert WAV samples: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(samples), wav.channels, wav.freq);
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
