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

namespace {

// An Ogg Vorbis stream decoded a piece at a time, from its own copy of the file.
class OggSource : public AudioClipSource {
public:
    explicit OggSource(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    ~OggSource() override {
        if (open_) ov_clear(&file_);
    }
    OggSource(const OggSource&) = delete;
    OggSource& operator=(const OggSource&) = delete;

    // false (and `error`) when the data is no Ogg Vorbis stream of a layout we play.
    bool Open(std::string& error) {
        if (ov_open_callbacks(&stream_, &file_, nullptr, 0,
                              {&ReadStream, &SeekStream, nullptr, &TellStream}) != 0) {
            error = "cannot decode Ogg Vorbis data: not an Ogg Vorbis stream";
            return false;
        }
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info || !SoundLayoutOk(info->channels, info->rate)) {
            error = "cannot decode Ogg Vorbis data: an unplayable layout";
            return false;
        }
        channels_ = info->channels;
        rate_ = info->rate;
        return true;
    }
    int channels() const { return channels_; }
    long rate() const { return rate_; }
    // The stream's length in frames by its last page, within what a clip may hold; 0 when it
    // does not say.
    long long DeclaredFrames() {
        const ogg_int64_t total = ov_pcm_total(&file_, -1);
        if (total <= 0) return 0;
        return std::min<long long>(total, kMaxSamples / channels_);
    }
    const std::string& failure() const { return failure_; }

    bool DecodeMore(std::vector<float>& samples) override {
        for (;;) {
            float** pcm = nullptr;
            int link = 0;
            const long frames = ov_read_float(&file_, &pcm, 4096, &link);
            if (frames == 0) return false;
            if (frames == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
            if (frames < 0) return Failed("cannot decode Ogg Vorbis data: damaged");
            const vorbis_info* now = ov_info(&file_, link);
            if (!now || now->channels != channels_ || now->rate != rate_)
                return Failed("cannot decode Ogg Vorbis data: it changes its layout");
            if (samples.size() + size_t(frames) * channels_ > kMaxSamples)
                return Failed("cannot decode Ogg Vorbis data: longer than allowed");
            for (long f = 0; f < frames; ++f)
                for (int c = 0; c < channels_; ++c)
                    samples.push_back(pcm[c][f]);
            return true;
        }
    }

private:
    bool Failed(const char* why) {
        failure_ = why;
        return false;
    }

    std::vector<unsigned char> bytes_;
    MemoryStream stream_{bytes_};
    OggVorbis_File file_{};
    bool open_ = false;
    int channels_ = 0;
    long rate_ = 0;
    std::string failure_;
};

// Sounds at least this long are decoded as they play (see AudioClip.h).
constexpr double kDecodeAsPlayedSeconds = 5;

}  // namespace

std::shared_ptr<AudioClip> DecodeOgg(const std::string& file, const std::string& name,
                                     std::string& error) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileLimited(file, kMaxFileBytes, bytes, why)) {
        error = "cannot decode Ogg Vorbis data: " + why;
        return nullptr;
    }
    auto source = std::make_unique<OggSource>(std::move(bytes));
    if (!source->Open(error)) return nullptr;
    const int channels = source->channels();
    const long rate = source->rate();
    std::vector<float> samples;
    // A stream damaged from its start is refused now, whatever its length.
    bool more = source->DecodeMore(samples);
    if (!more && samples.empty() && !source->failure().empty()) {
        error = source->failure();
        return nullptr;
    }
    const long long frames = source->DeclaredFrames();
    if (more && frames >= kDecodeAsPlayedSeconds * double(rate))
        return std::make_shared<AudioClip>(name, std::move(samples), std::move(source), channels,
                                           int(rate), int(frames));
    while (more)
        more = source->DecodeMore(samples);
    // What decoded before a damaged page still plays (a clip cut short, not a lost one).
    return std::make_shared<AudioClip>(name, std::move(samples), channels, int(rate));
}

}  // namespace wb
