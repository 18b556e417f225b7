/*
 * Translates SDL's mouse, wheel, finger, key and window events into the engine's own form and
 * pushes them to InputState. QueueSdlEvent picks a helper by event type; the helper filters out
 * what must not be queued, converts the rest and calls Push. Positions are flipped and scaled with
 * screenSize, so that has to be current before pointer events arrive.
 */
#include "engine/input/detail/SdlEvents.h"

#include <SDL.h>

#include <cctype>

#include "engine/input/detail/InputState.h"

namespace wb::input_detail {
namespace {
using Type = InputEvent::Type;

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Marks a button the engine does not track; QueueMouse drops the event on it.
            return -1;
    }
}

std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return "escape";  // the phone's back button
    std::string name = SDL_GetKeyName(key);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold in a non-ASCII name.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// SDL counts y down from the top; the engine up from the bottom.
Vector2 FromTop(const InputState& s, float x, float y) {
    // With a screen 1080 high, an SDL y of 80 becomes 1000.
    return Vector2(x, s.screenSize.y - y);
}

void QueueMouse(const SDL_Event& e, InputState& s) {
    InputEvent out;
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        out.type = Type::Move;
        out.position = FromTop(s, float(e.motion.x), float(e.motion.y));
    } else {
        if (e.button.which == SDL_TOUCH_MOUSEID || ButtonIndex(e.button.button) < 0) return;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::ButtonDown : Type::ButtonUp;
        out.button = ButtonIndex(e.button.button);
        out.position = FromTop(s, float(e.button.x), float(e.button.y));
    }
    s.Push(std::move(out));
}

void QueueWheel(const SDL_MouseWheelEvent& w, InputState& s) {
    if (w.which == SDL_TOUCH_MOUSEID) return;
    InputEvent out;
    out.type = Type::Scroll;
    // SDL reports reversed values when the direction is flipped, and the factor of -1 turns them
    // back. preciseY keeps fractions of a notch.
    out.scroll = w.preciseY * (w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
    s.Push(std::move(out));
}

void QueueFinger(const SDL_Event& e, InputState& s) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    InputEvent out;
    out.type = e.type == SDL_FINGERDOWN ? Type::TouchBegan
               : e.type == SDL_FINGERUP ? Type::TouchEnded
                                        : Type::TouchMoved;
    // SDL's finger ids are 64 bits wide while the event carries an int, hence the mapping; the
    // second argument tells it that the finger is lifting.
    out.finger = s.FingerNumber(f.fingerId, e.type == SDL_FINGERUP);
    // SDL gives touch positions as fractions of the window, 0 to 1 from the top left: y 0.25 on a
    // height of 800 becomes 600.
    out.position = Vector2(f.x * s.screenSize.x, (1 - f.y) * s.screenSize.y);
    s.Push(std::move(out));
}

void QueueKey(const SDL_KeyboardEvent& k, InputState& s) {
    // Auto-repeat is dropped, so holding a key does not fill the queue with further presses.
    if (k.repeat) return;
    InputEvent out;
    out.type = k.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
    out.key = KeyName(k.keysym.sym);
    // SDL returns an empty name for a key it cannot name; such a key could not be looked up, so it
    // is not queued.
    if (!out.key.empty()) s.Push(std::move(out));
}
}  // namespace

void QueueSdlEvent(const void* sdlEvent, InputState& s) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            QueueMouse(e, s);
            break;
        case SDL_MOUSEWHEEL:
            QueueWheel(e.wheel, s);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            QueueFinger(e, s);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            QueueKey(e.key, s);
            break;
        case SDL_WINDOWEVENT:
            // Takes effect at once rather than through the queue: events already queued keep
            // positions converted with the old size.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                s.screenSize = Vector2(float(e.window.data1), float(e.window.data2));
            break;
        default:
            break;
    }
}

}  // namespace wb::input_detail
