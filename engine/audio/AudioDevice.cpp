/*
 * Mixed sound crosses from the caller to SDL's audio thread here through one ring: Queue pushes
 * frames into it, and the callback pops them and adds the count it got to an atomic total. A
 * device id of 0 stands for closed throughout, so frames queued before Open succeeds or after
 * Close are dropped.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <atomic>

#include "engine/audio/AudioRing.h"
#include "engine/core/Log.h"

namespace wb {
namespace {
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
}  // namespace

struct AudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    int sampleRate = 0;
    bool subsystem = false;
    // A quarter second of queue; play starts once two device buffers are queued.
    AudioRing ring{48000 / 4, 2 * kBufferFrames, kChannels};
    std::atomic<long long> played{0};

    // Runs on SDL's audio thread.
    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<Impl*>(user);
        // One frame is 2 floats, 8 bytes, so a full buffer of 8192 bytes asks for 1024 frames.
        const int frames = bytes / static_cast<int>(kChannels * sizeof(float));
        const int taken = self->ring.Pop(reinterpret_cast<float*>(stream), frames);
        // Relaxed order is enough: the total is a plain counter, and no other data is read on the
        // strength of it.
        self->played.fetch_add(taken, std::memory_order_relaxed);
    }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(int sampleRate) {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no sound system: ") + SDL_GetError());
        return false;
    }
    impl_->subsystem = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &Impl::Callback;
    want.userdata = impl_.get();
    SDL_AudioSpec got{};
    // With no allowed changes, SDL converts to the requested format itself, so the requested rate
    // holds and `got` needs no check.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (impl_->device == 0) {
        Debug::LogWarning(std::string("Audio: cannot open the sound device: ") + SDL_GetError());
        // The device id is still 0, so this only gives the subsystem back.
        Close();
        return false;
    }
    impl_->sampleRate = sampleRate;
    // SDL opens a device paused; the callback gets no work until this call.
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

void AudioDevice::Close() {
    if (impl_->device != 0) SDL_CloseAudioDevice(impl_->device);  // joins SDL's thread
    impl_->device = 0;
    if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->subsystem = false;
}

bool AudioDevice::IsOpen() const {
    return impl_->device != 0;
}

int AudioDevice::SampleRate() const {
    return impl_->sampleRate;
}

void AudioDevice::Queue(const float* frames, int count) {
    if (IsOpen() && count > 0) impl_->ring.Push(frames, count);
}

long long AudioDevice::FramesPlayed() const {
    return impl_->played.load(std::memory_order_relaxed);
}

}  // namespace wb
