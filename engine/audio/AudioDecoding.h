// Decoding of sound files into clips (internal to engine/audio): WAV through our own reader
// (WavReader.h), Ogg Vorbis through libvorbisfile, both from a copy of the file in memory of
// bounded size, with the decoded length bounded too. An Ogg Vorbis sound of five seconds or
// more comes back decoded in part, the rest decoded as it is played (AudioClip.h). Sound
// files are untrusted (a player can swap them): each returns nullptr and sets `error` on
// failure.
#pragma once

#include <memory>
#include <string>

namespace wb {

class AudioClip;

std::shared_ptr<AudioClip> DecodeWav(const std::string& file, const std::string& name,
                                     std::string& error);
std::shared_ptr<AudioClip> DecodeOgg(const std::string& file, const std::string& name,
                                     std::string& error);

}  // namespace wb
