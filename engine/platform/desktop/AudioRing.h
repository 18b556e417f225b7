// The queue of mixed sound between the main thread, which writes a frame's worth of samples
// each frame, and the sound device's thread, which reads it (internal to the desktop back end).
// Guarded by a mutex. When full, the oldest frames make room, so latency stays bounded. The
// reader holds back until `prefill` frames are queued, at the start and after running dry,
// so that a writer delivering once per frame does not starve it.
#pragma once

#include <mutex>
#include <vector>

namespace wb {

class AudioRing {
public:
    AudioRing(int capacityFrames, int prefillFrames, int channels = 2);

    void Push(const float* frames, int count);
    // Fills `out` with `count` frames: queued ones first, silence for the rest. Returns how
    // many queued frames it took.
    int Pop(float* out, int count);
    int Size() const;

private:
    void PopLocked(float* out, int count);

    mutable std::mutex mutex_;
    std::vector<float> data_;
    int channels_;
    int capacity_;
    int prefill_;
    int head_ = 0;  // frame index of the oldest queued frame
    int size_ = 0;  // queued frames
    bool primed_ = false;
};

}  // namespace wb
