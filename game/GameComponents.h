// Registration of the game's components (game flow, interface, bottle, section box) with
// the component registry, with their scene-settable fields and the button operations, so
// that the level scenes can declare them and bind their buttons.
#pragma once

namespace wb {

void RegisterGameComponents();

}  // namespace wb
