// Timed sequences: C++20 coroutines that the engine steps once per frame.
//
//   Sequence Blink(GameObject* o) {
//       o->SetActive(false);
//       co_await WaitSeconds(0.5f);   // 0.5 s of scaled game time
//       o->SetActive(true);
//       co_await NextFrame();
//   }
//   component->StartSequence(Blink(obj), "blink");
//
// A sequence runs at once up to its first wait. A wait of s seconds started at game time t
// resumes on the first frame whose time is t + s or later.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace wb {

using SequenceHandle = uint64_t;  // 0 is no sequence

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
};
struct NextFrame {};
// Resumes on the first frame at which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

class Sequence {
public:
    struct promise_type {
        double resumeAt = 0;   // game time at which to resume (waits)
        long resumeFrame = 0;  // frame number at which to resume (next frame)
        std::function<bool()> until;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // Resumes if its wait is over at game time `now`; returns true while not finished.
    bool Step(double now);
    // Runs to the first wait.
    void Begin();

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    void Resume();
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace wb
