/*
 * Passes the engine's frame hooks on, so queued input settles before pointer events are sent from
 * it.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/input/detail/InputState.h"

namespace wb {

void InputSystem::BeginFrame() {
    input_detail::InputState::Get().BeginFrame();
}

void InputSystem::AfterUpdate() {
    pointerEvents_.Update();
}

}  // namespace wb
