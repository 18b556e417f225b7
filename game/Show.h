// Showing or hiding a scene object the game may not have (a scene without it, or one
// already freed): nothing happens for none.
#pragma once

#include "engine/scene/GameObject.h"

namespace wb {

inline void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace wb
