// Showing or hiding a scene object the game may not have (a scene without it, or one
// already freed): nothing happens for none. `ShowLook` only draws or stops drawing an object
// and everything under it (its renderers), leaving it, its parts and their placement as the
// game's rules have them.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace wb {

inline void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void ShowLook(GameObject* object, bool drawn) {
    if (!object) return;
    for (Renderer* renderer : object->GetComponentsInChildren<Renderer>(true))
        renderer->SetEnabled(drawn);
}

}  // namespace wb
