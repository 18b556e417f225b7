// Writing sound as Ogg Vorbis through the reference encoder (libvorbisenc), for sounds too
// long to keep as PCM: the game's tools write their long sounds with it, and the tests make
// real streams for the decoder with it. The stream is made in memory and the file written
// whole (WriteFileChecked), so a full disk leaves no partial file. Samples are interleaved
// floats in -1..1.
#pragma once

#include <string>
#include <vector>

namespace wb {

// `quality` is the encoder's variable-bit-rate quality, -0.1 (smallest) to 1 (best).
// False with *error set when the encoder refuses the layout or the file cannot be written.
bool WriteOgg(const std::string& file, const std::vector<float>& samples, int channels,
              int sampleRate, float quality, std::string* error);

}  // namespace wb
