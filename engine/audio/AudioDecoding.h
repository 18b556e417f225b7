// Decoding of sound files into clips (internal to engine/audio): WAV through our own reader
// (WavReader.h), Ogg Vorbis through stb_vorbis. Each returns nullptr and sets *error on failure.
#pragma once

#include <memory>
#include <string>

namespace wb {

class AudioClip;

std::shared_ptr<AudioClip> DecodeWav(const std::string& file, const std::string& name,
                                     std::string* error);
std::shared_ptr<AudioClip> DecodeOgg(const std::string& file, const std::string& name,
                                     std::string* error);

}  // namespace wb
