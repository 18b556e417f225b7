/*
 * Reads a whole WAV or Ogg Vorbis file into memory, decodes it to interleaved floats and wraps
 * them in an AudioClip. File size and sample count are held to limits, and a failure returns
 * nullptr with the reason in error. DecodeWav leaves the parsing to ReadWav, while DecodeOgg lets
 * libvorbisfile pull bytes through callbacks that work on a MemoryStream.
 */
#include "engine/audio/AudioDecoding.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Files.h"

namespace wb {
namespace {

// What a sound file may hold: its own size, and the samples it decodes to (about six
// minutes of 48 kHz stereo), so that a small damaged file cannot ask for gigabytes.
constexpr size_t kMaxFileBytes = size_t(64) << 20;
// Counts the samples of all channels together, so the more channels, the shorter the longest
// sound.
constexpr size_t kMaxSamples = size_t(1) << 25;
constexpr int kMaxChannels = 8;

bool SoundLayoutOk(int channels, long rate) {
    return channels > 0 && channels <= kMaxChannels && rate > 0 && rate <= 384000;
}

// Reads an Ogg Vorbis stream from memory for libvorbisfile.
struct MemoryStream {
    // Only a reference: the vector must outlive the stream. ReadStream and SeekStream keep `at`
    // between 0 and its size.
    const std::vector<unsigned char>& bytes;
    size_t at = 0;
};

// Follows fread: it returns whole items, not bytes, and 0 at the end. With 10 bytes left, a
// request for 4096 items of size 1 copies 10 and returns 10.
size_t ReadStream(void* into, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    size_t wanted = size * count, left = s->bytes.size() - s->at;
    size_t n = std::min(wanted, left);
    if (n > 0) std::memcpy(into, s->bytes.data() + s->at, n);
    s->at += n;
    return size ? n / size : 0;
}

// Follows fseek: a target outside the data returns -1 and leaves the position alone. The very end
// is allowed, since libvorbisfile seeks there to learn the stream's length.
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

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(const std::string& file, const std::string& name,
                                     std::string& error) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileLimited(file, kMaxFileBytes, bytes, why)) {
        error = "cannot read WAV: " + why;
        return nullptr;
    }
    WavSound sound;
    if (!ReadWav(bytes, sound, error)) return nullptr;
    // An overlong WAV is refused outright, whereas DecodeOgg keeps what it decoded up to the
    // limit.
    if (sound.samples.size() > kMaxSamples) {
        error = "cannot read WAV: longer than allowed";
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(sound.samples), sound.channels,
                                       sound.frequency);
}

std::shared_ptr<AudioClip> DecodeOgg(const std::string& file, const std::string& name,
                                     std::string& error) {
    auto fail = [&](const std::string& why) {
        error = why;
        return nullptr;
    };
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileLimited(file, kMaxFileBytes, bytes, why))
        return fail("cannot decode Ogg Vorbis data: " + why);
    // vf keeps a pointer to this stream, so both it and bytes must live until ov_clear.
    MemoryStream stream{bytes};
    OggVorbis_File vf;
    // There is no close callback because the vector owns the memory. When opening fails the
    // library has already released vf, so this path needs no ov_clear.
    if (ov_open_callbacks(&stream, &vf, nullptr, 0,
                          {&ReadStream, &SeekStream, nullptr, &TellStream}) != 0)
        return fail("cannot decode Ogg Vorbis data: not an Ogg Vorbis stream");
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || !SoundLayoutOk(info->channels, info->rate)) {
        ov_clear(&vf);
        return fail("cannot decode Ogg Vorbis data: an unplayable layout");
    }
    // Copied out because info belongs to vf, and both values are still needed after ov_clear.
    const int channels = info->channels;
    const long rate = info->rate;
    std::vector<float> samples;
    std::string failure;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        // Returns frames per channel, at most 4096 a call. pcm points to one array per channel
        // inside the decoder, so the samples are copied before the next read.
        long frames = ov_read_float(&vf, &pcm, 4096, &link);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (frames < 0) {
            failure = "cannot decode Ogg Vorbis data: damaged";
            break;
        }
        // An Ogg file can chain several streams, each with its own layout, but a clip has a single
        // channel count and rate.
        const vorbis_info* now = ov_info(&vf, link);
        if (!now || now->channels != channels || now->rate != rate) {
            failure = "cannot decode Ogg Vorbis data: it changes its layout";
            break;
        }
        // Tested before the block is added, so samples never grows past the limit.
        if (samples.size() + size_t(frames) * channels > kMaxSamples) {
            failure = "cannot decode Ogg Vorbis data: longer than allowed";
            break;
        }
        // Turns separate channel arrays into interleaved frames: stereo becomes left 0, right 0,
        // left 1, right 1.
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c)
                samples.push_back(pcm[c][f]);
    }
    ov_clear(&vf);
    // This covers a layout change and the length limit too: once any samples exist, the failure
    // text is dropped and error stays untouched.
    if (!failure.empty() && samples.empty()) return fail(failure);
    // What decoded before a damaged page still plays (a clip cut short, not a lost one).
    return std::make_shared<AudioClip>(name, std::move(samples), channels, int(rate));
}

}  // namespace wb
