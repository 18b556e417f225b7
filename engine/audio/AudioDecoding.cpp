#include "engine/audio/AudioDecoding.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"

namespace wb {
namespace {

// What a sound file may hold: its own size, and the samples it decodes to (about six
// minutes of 48 kHz stereo), so that a small damaged file cannot ask for gigabytes.
constexpr size_t kMaxFileBytes = size_t(64) << 20;
constexpr size_t kMaxSamples = size_t(1) << 25;
constexpr int kMaxChannels = 8;

bool SoundLayoutOk(int channels, long rate) {
    return channels > 0 && channels <= kMaxChannels && rate > 0 && rate <= 384000;
}

// Converts the decoded WAV buffer to interleaved floats at the file's own rate and layout.
bool ToFloats(const SDL_AudioSpec& wav, Uint8* buffer, Uint32 length, std::vector<float>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels,
                          wav.freq) < 0) {
        return false;
    }
    out.clear();
    if (length == 0) return true;  // a file without samples is a silent clip
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    out.resize(bytes / sizeof(float));
    if (!out.empty()) std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return true;
}

// Reads an Ogg Vorbis stream from memory for libvorbisfile.
struct MemoryStream {
    const std::vector<unsigned char>& bytes;
    size_t at = 0;
};

size_t ReadStream(void* into, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    size_t wanted = size * count, left = s->bytes.size() - s->at;
    size_t n = std::min(wanted, left);
    if (n > 0) std::memcpy(into, s->bytes.data() + s->at, n);
    s->at += n;
    return size ? n / size : 0;
}

int SeekStream(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(s->at)
                                            : ogg_int64_t(s->bytes.size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(s->bytes.size())) return -1;
    s->at = size_t(to);
    return 0;
}

long TellStream(void* source) {
    return long(static_cast<MemoryStream*>(source)->at);
}

uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void PutLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Checks the RIFF chunks before SDL reads them: the sample format is one that decodes to at
// most twice its bytes (PCM, float, A-law, mu-law, or their extensible form), and a chunk
// that claims more bytes than the file holds is cut to what is there (SDL would allocate what
// the header claims; a cut file plays what it has). False with the reason otherwise.
bool CheckWavChunks(std::vector<unsigned char>& bytes, std::string& why) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    PutLe32(bytes.data() + 4, uint32_t(bytes.size() - 8));
    bool sawFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        size_t left = bytes.size() - at - 8;
        uint32_t size = Le32(bytes.data() + at + 4);
        if (size > left) PutLe32(bytes.data() + at + 4, size = uint32_t(left));
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 2) {
            unsigned tag = bytes[at + 8] | bytes[at + 9] << 8;
            if (tag != 1 && tag != 3 && tag != 6 && tag != 7 && tag != 0xFFFE) {
                why = "a WAV sample format that is not PCM, float, A-law or mu-law";
                return false;
            }
            sawFormat = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!sawFormat) why = "a WAV file without its format";
    return sawFormat;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(const std::string& file, const std::string& name,
                                     std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileLimited(file, kMaxFileBytes, bytes, why) || !CheckWavChunks(bytes, why))
        return fail("cannot read WAV: " + why);
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length))
        return fail(std::string("cannot read WAV: ") + SDL_GetError());
    std::vector<float> samples;
    const Uint32 sampleBytes = std::max(1, SDL_AUDIO_BITSIZE(wav.format) / 8);
    bool layoutOk = SoundLayoutOk(wav.channels, wav.freq) && length / sampleBytes <= kMaxSamples;
    bool ok = layoutOk && ToFloats(wav, buffer, length, samples) && samples.size() <= kMaxSamples;
    SDL_FreeWAV(buffer);
    if (!layoutOk) return fail("WAV of an unplayable layout or longer than allowed");
    if (!ok) return fail(std::string("cannot convert WAV samples: ") + SDL_GetError());
    return std::make_shared<AudioClip>(name, std::move(samples), wav.channels, wav.freq);
}

std::shared_ptr<AudioClip> DecodeOgg(const std::string& file, const std::string& name,
                                     std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileLimited(file, kMaxFileBytes, bytes, why))
        return fail("cannot decode Ogg Vorbis data: " + why);
    MemoryStream stream{bytes};
    OggVorbis_File vf;
    if (ov_open_callbacks(&stream, &vf, nullptr, 0,
                          {&ReadStream, &SeekStream, nullptr, &TellStream}) != 0)
        return fail("cannot decode Ogg Vorbis data: not an Ogg Vorbis stream");
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || !SoundLayoutOk(info->channels, info->rate)) {
        ov_clear(&vf);
        return fail("cannot decode Ogg Vorbis data: an unplayable layout");
    }
    const int channels = info->channels;
    const long rate = info->rate;
    std::vector<float> samples;
    std::string failure;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        long frames = ov_read_float(&vf, &pcm, 4096, &link);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (frames < 0) {
            failure = "cannot decode Ogg Vorbis data: damaged";
            break;
        }
        const vorbis_info* now = ov_info(&vf, link);
        if (!now || now->channels != channels || now->rate != rate) {
            failure = "cannot decode Ogg Vorbis data: it changes its layout";
            break;
        }
        if (samples.size() + size_t(frames) * channels > kMaxSamples) {
            failure = "cannot decode Ogg Vorbis data: longer than allowed";
            break;
        }
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c)
                samples.push_back(pcm[c][f]);
    }
    ov_clear(&vf);
    if (!failure.empty() && samples.empty()) return fail(failure);
    // What decoded before a damaged page still plays (a clip cut short, not a lost one).
    return std::make_shared<AudioClip>(name, std::move(samples), channels, int(rate));
}

}  // namespace wb
