/*
 * Keeps one list of lines per engine context and prunes it lazily, when DrawLine or Alive is
 * called, so no per-frame update is needed.
 */
#include "engine/render/DebugLines.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"

namespace wb {
namespace {

struct State : ContextState {
    std::vector<DebugLine> lines;
    long prunedInFrame = -1;
    bool visible = false;
};
State& S() {
    return EngineContext::Current().Get<State>();
}

void DropExpired() {
    State& s = S();
    if (s.prunedInFrame == Time::frameCount) return;
    s.prunedInFrame = Time::frameCount;
    // Both tests must hold: a line drawn at time 5 for 2 s goes at the first pruning with time
    // above 7, but not in its own frame.
    std::erase_if(s.lines, [](const DebugLine& l) {
        return l.frame != Time::frameCount && Time::time > l.until;
    });
}

}  // namespace

void DebugLines::DrawLine(const Vector3& start, const Vector3& end, const Color& color,
                          float duration, bool depthTest) {
    DropExpired();
    const double lasts = duration > 0 ? duration : 0;  // NaN and negatives: this frame only
    S().lines.push_back({start, end, color, Time::time + lasts, Time::frameCount, depthTest});
}

void DebugLines::DrawRay(const Vector3& start, const Vector3& direction, const Color& color,
                         float duration, bool depthTest) {
    DrawLine(start, start + direction, color, duration, depthTest);
}

bool DebugLines::visible() {
    return S().visible;
}

void DebugLines::SetVisible(bool visible) {
    S().visible = visible;
}

// The reference is to the live list, which the next DrawLine or Reset changes, so read it at once.
const std::vector<DebugLine>& DebugLines::Alive() {
    DropExpired();
    return S().lines;
}

void DebugLines::Reset() {
    S() = State{};
}

}  // namespace wb
