/*
 * Feeds SDL's audio device through an AudioRing: Queue pushes on the caller's thread, and the
 * device's callback pops on SDL's thread and counts the frames it took. Both threads share Impl,
 * so the destructor closes the device before Impl is freed.
 */
#include "engine/platform/desktop/SdlAudioOutput.h"

#include <SDL.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/platform/desktop/AudioRing.h"

namespace wb {
namespace {
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
}  // namespace

struct SdlAudioOutput::Impl {
    SDL_AudioDeviceID device = 0;
    int sampleRate = 0;
    bool subsystem = false;
    // A quarter second of queue; play starts once two device buffers are queued.
    AudioRing ring{48000 / 4, 2 * kBufferFrames, kChannels};
    // Counts queued frames only, not the silence that fills a short read. Relaxed order is enough,
    // as the ring's data is guarded by its own mutex.
    std::atomic<long long> played{0};

    // Runs on SDL's audio thread.
    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<Impl*>(user);
        // A stereo float frame is 8 bytes, so 8192 bytes make 1024 frames.
        const int frames = bytes / static_cast<int>(kChannels * sizeof(float));
        const int taken = self->ring.Pop(reinterpret_cast<float*>(stream), frames);
        self->played.fetch_add(taken, std::memory_order_relaxed);
    }
};

SdlAudioOutput::SdlAudioOutput() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no sound system: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    Impl& i = *out->impl_;
    i.subsystem = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &Impl::Callback;
    // Impl sits on the heap, so this address stays good when the unique_ptr is moved to the
    // caller.
    want.userdata = &i;
    SDL_AudioSpec got{};
    // The last 0 allows no changes to the format, so SDL converts where the device differs and the
    // callback keeps the wanted rate and layout.
    i.device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (i.device == 0) {
        Debug::LogWarning(std::string("Audio: cannot open the sound device: ") + SDL_GetError());
        return nullptr;  // the destructor lets go of the subsystem
    }
    i.sampleRate = sampleRate;
    // SDL opens devices paused; the callback starts being called from here.
    SDL_PauseAudioDevice(i.device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (impl_->device != 0) SDL_CloseAudioDevice(impl_->device);  // joins SDL's thread
    if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::SampleRate() const {
    return impl_->sampleRate;
}

void SdlAudioOutput::Queue(const float* frames, int count) {
    if (count > 0) impl_->ring.Push(frames, count);
}

long long SdlAudioOutput::FramesPlayed() const {
    return impl_->played.load(std::memory_order_relaxed);
}

}  // namespace wb
