// Turns SDL events into queued input events (internal; the only place that sees SDL).
#pragma once

namespace wb::input_detail {

class InputState;

// `sdlEvent` points to an SDL_Event. Mouse events SDL makes up from touches (and touches
// it makes up from the mouse) are skipped: touches are handled as touches.
void QueueSdlEvent(const void* sdlEvent, InputState& state);

}  // namespace wb::input_detail
