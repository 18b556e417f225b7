// Reading RIFF WAVE sound into interleaved floats at the file's own rate and channel count
// (internal to engine/audio): integer PCM of 8, 16, 24 or 32 bits and 32-bit IEEE floats,
// plain or in the extensible format. Every length in the file is checked against the bytes
// there are, so a damaged file gives an error and never a read past its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

struct WavSound {
    std::vector<float> samples;  // interleaved, each in -1..1
    int channels = 0;
    int frequency = 0;
};

// false with the reason in `error` when `bytes` is not a WAVE file this reader knows.
bool ReadWav(const std::vector<uint8_t>& bytes, WavSound& out, std::string& error);

}  // namespace wb
