// How a button shows whether it can act: one that cannot (by the level's rules it never
// answers, or not yet) is drawn greyed, its images and texts paler and half see-through;
// one that can, in its own colours. Only the look changes: a greyed button still gets its
// presses, and its handler decides as before.
#pragma once

namespace wb {

class GameObject;

class ButtonLook {
public:
    static constexpr float kGreyedAlpha = 0.45f;

    // Greys `button` and every widget under it, or gives them back their own colours.
    static void SetAvailable(GameObject* button, bool available);
    static bool Available(const GameObject* button);
};

}  // namespace wb
