// Turns SDL events into engine input (through InputInjector's queue): mouse buttons, motion
// and wheel, fingers, keys by name. Positions become pixels of the drawable surface with
// the origin at the bottom left. Mouse events SDL makes up from touches (and touches it
// makes up from the mouse) are skipped: touches are handled as touches.
#pragma once

#include <SDL.h>

#include "engine/platform/FingerNumbers.h"
#include "engine/platform/Platform.h"

namespace wb {

// "escape" for SDL's Escape and for the phone's back button, else SDL's key name in lower
// case ("space", "a", "left").
std::string SdlKeyName(SDL_Keycode key);

// Queues the input `event` carries; other events are ignored.
void QueueSdlInput(const SDL_Event& event, const Surface& surface, FingerNumbers& fingers);

}  // namespace wb
