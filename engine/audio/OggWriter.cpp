/*
 * Samples pass through three stages: the analysis buffer takes up to 1024 frames at a time, Drain
 * turns finished blocks into packets, and Pages collects the resulting Ogg pages in one byte
 * vector. Encoder owns the library's state, and its calls must run in order: Start, Headers, a
 * Drain after each submission, and a last flushing Pages.
 */
#include "engine/audio/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Files.h"

namespace wb {
namespace {

// The encoder's state for one stream, released in order however encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once Start has initialised dsp, block and stream; until then the destructor must not
    // clear them.
    bool started = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // Dependants go first: the block refers to dsp, and dsp refers to info.
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    bool Start(int channels, int sampleRate, float quality) {
        if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) return false;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 12345);
        started = true;
        return true;
    }
    // Appends the pages that are complete (all of them when `flush`).
    void Pages(bool flush, std::vector<unsigned char>& out) {
        ogg_page page;
        // Pageout waits until a page is reasonably full; flush forces out whatever is queued,
        // however little.
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    }
    void Headers(std::vector<unsigned char>& out) {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // Vorbis requires audio to begin on a fresh page, so the headers are flushed here.
        Pages(true, out);
    }
    // Encodes what the analysis has buffered into packets and pages.
    void Drain(std::vector<unsigned char>& out) {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, because the bitrate stage hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                Pages(false, out);
            }
        }
    }
};

}  // namespace

bool WriteOgg(const std::string& file, const std::vector<float>& samples, int channels,
              int sampleRate, float quality, std::string* error) {
    Encoder encoder;
    if (channels < 1 || !encoder.Start(channels, sampleRate, quality)) {
        if (error)
            *error = "the Ogg Vorbis encoder refuses " + std::to_string(channels) +
                     " channels at " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    std::vector<unsigned char> bytes;
    encoder.Headers(bytes);
    // Rounds down, so a trailing incomplete frame is dropped: 7 samples in 2 channels make 3
    // frames.
    const size_t frames = samples.size() / size_t(channels);
    // 2500 frames go in as 1024, 1024, 452 and then 0; the empty round still drains, to bring out
    // the last packets. Empty input goes straight to that round.
    for (size_t done = 0;;) {
        const size_t n = std::min<size_t>(1024, frames - done);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, int(n));
        for (size_t f = 0; f < n; ++f)
            for (int c = 0; c < channels; ++c)
                buffer[c][f] = samples[(done + f) * size_t(channels) + size_t(c)];
        vorbis_analysis_wrote(&encoder.dsp, int(n));  // 0 frames marks the end
        done += n;
        encoder.Drain(bytes);
        if (n == 0) break;
    }
    encoder.Pages(true, bytes);
    std::string why;
    if (WriteFileChecked(file, bytes.data(), bytes.size(), why)) return true;
    if (error) *error = why;
    return false;
}

}  // namespace wb
