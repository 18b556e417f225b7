// Writes an Ogg Vorbis file through the reference encoder, so that the decoder's tests and
// the fuzzer's seeds use real streams rather than recorded assets.
#pragma once

#include <string>
#include <vector>

namespace wb::test {

// `samples` interleaved, in -1..1; false if the encoder refused the layout.
bool WriteOgg(const std::string& file, const std::vector<float>& samples, int channels,
              int sampleRate);

}  // namespace wb::test
