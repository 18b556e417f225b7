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
}

void RenderScale::AddFrame(double seconds) {
    if (!automatic_ || !(seconds > 0) || seconds > kOutlierSeconds) return;
    windowSeconds_ += seconds;
    if (++windowFrames_ < kWindowFrames || windowSeconds_ < kWindowSeconds) return;
    const double average = windowSeconds_ / windowFrames_;
    Reset();
    const bool slow = average > 1 / kSlowFps, fast = average < 1 / kFastFps;
    if (!(slow && value_ > floor_) && !(fast && value_ < 1)) return;
    const float step =
        std::clamp(float(std::sqrt(1 / (kAimFps * average))), kMaxStepDown, kMaxStepUp);
    value_ = std::clamp(value_ * step, floor_, 1.0f);
}

}  // namespace wb
