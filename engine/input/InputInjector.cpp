/*
 * Turns calls into InputEvents and pushes them on the current InputState; button, key and pointer
 * state are not changed here directly. Events are pushed in the order of the calls, so a caller
 * must send a press before its release. Events with a position go through Queue, while Scroll and
 * Key build their own.
 */
#include "engine/input/InputInjector.h"

#include <cctype>

#include "engine/input/detail/InputState.h"

namespace wb {

using input_detail::InputEvent;
using input_detail::InputState;
using Type = InputEvent::Type;

namespace {
// Numbers a kind has no use for stay 0: a touch carries button 0 and a button event finger 0.
void Queue(Type type, const Vector2& pos, int button = 0, int finger = 0) {
    InputEvent e;
    e.type = type;
    e.position = pos;
    e.button = button;
    e.finger = finger;
    InputState::Get().Push(std::move(e));
}
}  // namespace

void InputInjector::Press(int button, const Vector2& position) {
    Queue(Type::ButtonDown, position, button);
}
void InputInjector::Release(int button, const Vector2& position) {
    Queue(Type::ButtonUp, position, button);
}

void InputInjector::Click(int button, const Vector2& position) {
    Press(button, position);
    Release(button, position);
}

void InputInjector::Move(const Vector2& position) {
    Queue(Type::Move, position);
}

void InputInjector::Scroll(float notches) {
    InputEvent e;
    e.type = Type::Scroll;
    e.scroll = notches;
    InputState::Get().Push(std::move(e));
}

void InputInjector::Touch(int fingerId, TouchPhase phase, const Vector2& position) {
    // Each phase but Stationary maps to one event type; a resting finger queues nothing.
    switch (phase) {
        case TouchPhase::Began:
            Queue(Type::TouchBegan, position, 0, fingerId);
            break;
        case TouchPhase::Moved:
            Queue(Type::TouchMoved, position, 0, fingerId);
            break;
        case TouchPhase::Ended:
            Queue(Type::TouchEnded, position, 0, fingerId);
            break;
        case TouchPhase::Canceled:
            Queue(Type::TouchCanceled, position, 0, fingerId);
            break;
        case TouchPhase::Stationary:
            break;  // nothing happens
    }
}

void InputInjector::Key(const std::string& name, bool down) {
    InputEvent e;
    e.type = down ? Type::KeyDown : Type::KeyUp;
    // Lower case to match Input, which lowers the name it looks up, so "Escape" and "escape" are
    // the same key.
    for (char c : name)
        e.key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    InputState::Get().Push(std::move(e));
}

}  // namespace wb
