/*
 * Sorts SDL events by type and queues them as mouse, wheel, finger or key input. Mouse positions
 * arrive in window units and finger positions as fractions of the window; both leave as surface
 * pixels with y pointing up. The caller keeps the FingerNumbers between calls, since a touch needs
 * the same number from down to up.
 */
#include "engine/platform/desktop/SdlInput.h"

#include <cctype>

#include "engine/input/InputInjector.h"

namespace wb {
namespace {

// Gives -1 for further buttons, which QueueMouse then drops.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL counts window units from the top left; the engine pixels from the bottom left.
Vector2 ToPixels(const Surface& s, float x, float y) {
    // With height 2560 and pixelRatio 2, the window point (100, 200) becomes (200, 2160).
    return Vector2(x * s.pixelRatio, float(s.height) - y * s.pixelRatio);
}

void QueueMouse(const SDL_Event& e, const Surface& s) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            InputInjector::Move(ToPixels(s, float(e.motion.x), float(e.motion.y)));
        return;
    }
    // Motion events have returned above, so the union's button member is the valid one here.
    int button = ButtonIndex(e.button.button);
    if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) return;
    Vector2 at = ToPixels(s, float(e.button.x), float(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN)
        InputInjector::Press(button, at);
    else
        InputInjector::Release(button, at);
}

void QueueWheel(const SDL_MouseWheelEvent& w) {
    if (w.which == SDL_TOUCH_MOUSEID) return;
    // A flipped wheel reports its values with the opposite sign, so negating them gives both
    // settings the same direction.
    InputInjector::Scroll(w.preciseY * (w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
}

void QueueFinger(const SDL_Event& e, const Surface& s, FingerNumbers& fingers) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
    // Lifting frees the number after this read, so the next finger down can take it.
    int finger = fingers.Number(f.fingerId, phase == TouchPhase::Ended);
    // At height 1000, an f.y of 0.25 becomes 750.
    InputInjector::Touch(finger, phase, Vector2(f.x * float(s.width), (1 - f.y) * float(s.height)));
}

void QueueKey(const SDL_KeyboardEvent& k) {
    // A held key queues one press, not one for each repeat.
    if (k.repeat) return;
    std::string name = SdlKeyName(k.keysym.sym);
    if (!name.empty()) InputInjector::Key(name, k.type == SDL_KEYDOWN);
}

}  // namespace

std::string SdlKeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return "escape";  // the phone's back button
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void QueueSdlInput(const SDL_Event& e, const Surface& surface, FingerNumbers& fingers) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            QueueMouse(e, surface);
            break;
        case SDL_MOUSEWHEEL:
            QueueWheel(e.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            QueueFinger(e, surface, fingers);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            QueueKey(e.key);
            break;
        default:
            break;
    }
}

}  // namespace wb
