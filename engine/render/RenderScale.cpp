#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

constexpr float kLeast = 0.1f;

float Clamp(float v, float lo) {
    return std::clamp(std::isfinite(v) ? v : 1.0f, lo, 1.0f);
}

}  // namespace

RenderScale::RenderScale(float value, float floor, bool automatic)
    : value_(value), floor_(floor), automatic_(automatic) {}

RenderScale RenderScale::Fixed(float scale) {
    const float v = Clamp(scale, kLeast);
    return RenderScale(v, v, false);
}

RenderScale RenderScale::Automatic(float floor, float start) {
    const float f = Clamp(floor, kLeast);
    return RenderScale(Clamp(start, f), f, true);
}

void RenderScale::Reset() {
    windowSeconds_ = 0;
    windowFrames_ = 0;
    warmUpLeft_ = kWarmUpSeconds;
    stepped_ = false;
}

void RenderScale::AddFrame(double seconds) {
    if (!automatic_ || !(seconds > 0) || seconds > kOutlierSeconds) return;
    if (holdLeft_ > 0) holdLeft_ -= seconds;
    if (warmUpLeft_ > 0) {
        warmUpLeft_ -= seconds;
        return;
    }
    windowSeconds_ += seconds;
    if (++windowFrames_ < kWindowFrames || windowSeconds_ < kWindowSeconds) return;
    const double average = windowSeconds_ / windowFrames_;
    windowSeconds_ = 0;
    windowFrames_ = 0;
    if (stepped_ && UndoesLastStep(average)) return;
    const bool slow = average > 1 / kSlowFps && holdLeft_ <= 0, fast = average < 1 / kFastFps;
    if (!(slow && value_ > floor_) && !(fast && value_ < 1)) return;
    const float step =
        std::clamp(float(std::sqrt(1 / (kAimFps * average))), kMaxStepDown, kMaxStepUp);
    before_ = {value_, average};
    value_ = std::clamp(value_ * step, floor_, 1.0f);
    stepped_ = value_ < before_.value;  // a step down, to be judged by the next window
}

// After a step down: frames that did not get faster by half of what the pixels saved say
// are not held back by the pixels (the CPU, the compositor): the step is undone, and no step
// down is tried again for kHoldSeconds. Returns true when it undid the step.
bool RenderScale::UndoesLastStep(double average) {
    stepped_ = false;
    const double pixels = double(value_) * value_ / (double(before_.value) * before_.value);
    const double expected = before_.average * pixels;
    if (average <= before_.average - 0.5 * (before_.average - expected)) return false;
    value_ = before_.value;
    holdLeft_ = kHoldSeconds;
    return true;
}

}  // namespace wb
