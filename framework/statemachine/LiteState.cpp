#include "framework/statemachine/LiteState.h"

namespace wb {

void LiteState::OnNotifyUpdate() {
    LoopTimes += 1;
    Run(OnUpdate);
}

void LiteState::OnNotifyEnter() {
    LoopTimes = 0;
    Run(OnEnter);
}

void LiteState::OnNotifyExit() {
    Run(OnExit);
}

void LiteState::Run(const std::vector<Callback>& callbacks) {
    // Over a copy: a callback may add callbacks to this very list.
    const std::vector<Callback> calls = callbacks;
    for (const Callback& call : calls)
        if (call) call(*this);
}

}  // namespace wb
