/*
 * A circular buffer of interleaved frames, in which head_, size_ and capacity_ count frames and
 * only data_ is indexed by sample. Push and Pop hold the mutex for their whole length, so a reader
 * never sees half a push.
 */
#include "engine/platform/desktop/AudioRing.h"

#include <algorithm>

namespace wb {

AudioRing::AudioRing(int capacityFrames, int prefillFrames, int channels)
    : data_(static_cast<size_t>(std::max(1, capacityFrames)) * std::max(1, channels)),
      channels_(std::max(1, channels)),
      capacity_(std::max(1, capacityFrames)),
      prefill_(std::clamp(prefillFrames, 0, capacity_)) {}

void AudioRing::Push(const float* frames, int count) {
    std::lock_guard lock(mutex_);
    if (count > capacity_) {  // only the newest part fits
        frames += static_cast<size_t>(count - capacity_) * channels_;
        count = capacity_;
    }
    // With capacity 10, size 8 and count 5, overflow is 3: the head moves on 3 frames and the new
    // ones bring the size back to 10.
    const int overflow = size_ + count - capacity_;
    if (overflow > 0) {
        head_ = (head_ + overflow) % capacity_;
        size_ -= overflow;
    }
    for (int i = 0; i < count; ++i) {
        const int at = (head_ + size_ + i) % capacity_;
        std::copy_n(frames + static_cast<size_t>(i) * channels_, channels_,
                    data_.begin() + static_cast<size_t>(at) * channels_);
    }
    size_ += count;
}

// The caller holds mutex_ and has already limited count to size_.
void AudioRing::PopLocked(float* out, int count) {
    for (int i = 0; i < count; ++i) {
        const int at = (head_ + i) % capacity_;
        std::copy_n(data_.begin() + static_cast<size_t>(at) * channels_, channels_,
                    out + static_cast<size_t>(i) * channels_);
    }
    head_ = (head_ + count) % capacity_;
    size_ -= count;
}

int AudioRing::Pop(float* out, int count) {
    std::lock_guard lock(mutex_);
    int taken = 0;
    // Once primed, reading goes on below the prefill level. The max keeps an empty queue from
    // priming when prefill is 0.
    if (primed_ || size_ >= std::max(1, prefill_)) {
        primed_ = true;
        taken = std::min(size_, count);
        PopLocked(out, taken);
        if (taken < count) primed_ = false;
    }
    std::fill(out + static_cast<size_t>(taken) * channels_,
              out + static_cast<size_t>(count) * channels_, 0.0f);
    return taken;
}

int AudioRing::Size() const {
    std::lock_guard lock(mutex_);
    return size_;
}

}  // namespace wb
