// WAV and Ogg Vorbis files through the clip decoders; WB_FUZZ_OGG picks the decoder.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoding.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;
    std::string error;
#ifdef WB_FUZZ_OGG
    auto clip = wb::DecodeOgg(wb::fuzz::WriteInput(data, size, ".ogg"), "fuzz", error);
#else
    auto clip = wb::DecodeWav(wb::fuzz::WriteInput(data, size, ".wav"), "fuzz", error);
#endif
    if (clip) clip->Sample(clip->sampleFrames() - 1, clip->channels() - 1);
    return 0;
}
