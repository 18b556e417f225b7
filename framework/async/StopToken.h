// What a task's action may watch to notice that its task is being stopped (Dispatcher::Reset
// or the task's end). A small stand-in for std::stop_token, which not every standard library
// we build with offers.
#pragma once

#include <atomic>

namespace wb {

class StopToken {
public:
    StopToken() = default;
    explicit StopToken(const std::atomic<bool>* flag) : flag_(flag) {}
    bool stop_requested() const { return flag_ && flag_->load(std::memory_order_acquire); }

private:
    const std::atomic<bool>* flag_ = nullptr;
};

}  // namespace wb
