/*
 * Each co_await stores one wait in the promise and suspends; Step tests that wait and, once it is
 * over, runs the body on to its next wait or its end.
 */
#include "engine/sequence/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace wb {

namespace {
// Absorbs the rounding of summed frame lengths (30 frames of 1/60 s are 0.5 s).
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// Must clear the other two fields, since Step looks at until, then resumeFrame, and only then at
// resumeAt.
std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    resumeAt = Time::time + w.seconds;
    resumeFrame = 0;
    until = nullptr;
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
    resumeAt = 0;
    resumeFrame = Time::frameCount + 1;
    until = nullptr;
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(WaitUntil w) {
    resumeAt = 0;
    resumeFrame = 0;
    until = std::move(w.condition);
    return {};
}

void Sequence::Resume() {
    handle_.resume();
    // An exception that escaped the body has already ended the coroutine, so Done() is now true.
    if (handle_.promise().error) {
        auto error = handle_.promise().error;
        handle_.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("sequence stopped by an exception: ") + e.what());
        } catch (...) {
            Debug::LogError("sequence stopped by an exception");
        }
    }
}

// Resumes without testing the wait, so a call after the first wait would cut it short.
void Sequence::Begin() {
    if (handle_ && !handle_.done()) Resume();
}

bool Sequence::Step(double now) {
    if (Done()) return false;
    auto& p = handle_.promise();
    // With resumeAt 2.5, a summed time of 2.49999995 is already enough.
    bool ready = p.until         ? p.until()
                 : p.resumeFrame ? Time::frameCount >= p.resumeFrame
                                 : now + kTimeEpsilon >= p.resumeAt;
    if (ready) Resume();
    return !Done();
}

}  // namespace wb
