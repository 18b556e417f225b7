/*
 * Hands the primary pointer to EventSystem, position first, then press, then release, so both
 * edges within one frame still make a click.
 */
#include "engine/ui/UiInputSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace wb {

void UiInputSystem::BeginFrame() {
    Vector3 p = Input::mousePosition();
    Vector2 pixel(p.x, p.y);
    EventSystem::PointerMove(pixel);
    if (Input::GetMouseButtonDown(0)) EventSystem::PointerDown(pixel);
    if (Input::GetMouseButtonUp(0)) EventSystem::PointerUp(pixel);
}

void UiInputSystem::SceneLoaded() {
    EventSystem::Reset();
}

}  // namespace wb
