/*
 * Answers questions about the frame's input from the current InputState and keeps no values of its
 * own. Buttons, keys, pointer and touches are read straight from it, while axes go through a table
 * that scales pointer motion and scroll. Apart from Reset and the record of unknown axis names,
 * the calls only read.
 */
#include "engine/input/Input.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/input/detail/InputState.h"

namespace wb {

using input_detail::InputState;

namespace {
// Axis units per pixel of pointer motion and per wheel notch.
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kScrollAxisPerNotch = 0.1f;

struct Axis {
    const char* name;
    float (*read)(const InputState&);
};
// Adding an axis takes one row. A pointerDelta of 30 pixels in x reads as 3 on "Mouse X".
const Axis kAxes[] = {
    {"Mouse X", [](const InputState& s) { return s.pointerDelta().x * kMouseAxisPerPixel; }},
    {"Mouse Y", [](const InputState& s) { return s.pointerDelta().y * kMouseAxisPerPixel; }},
    {"Mouse ScrollWheel", [](const InputState& s) { return s.scroll() * kScrollAxisPerNotch; }},
};

const InputState& State() {
    return InputState::Get();
}

// Key lookups need this because InputInjector::Key queues names in lower case. The cast to
// unsigned char is required: std::tolower is undefined for most negative char values.
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return State().Button(button).down;
}
bool Input::GetMouseButton(int button) {
    return State().Button(button).held;
}
bool Input::GetMouseButtonUp(int button) {
    return State().Button(button).up;
}
Vector3 Input::mousePosition() {
    return Vector3(State().pointer(), 0);
}
Vector2 Input::mouseScrollDelta() {
    return Vector2(0, State().scroll());
}

float Input::GetAxis(const std::string& name) {
    for (const Axis& a : kAxes)
        if (name == a.name) return a.read(State());
    // insert reports true only for a name not yet in the set, so asking for a wrong axis on each
    // frame does not log each time.
    if (InputState::Get().reportedAxes.insert(name).second)
        Debug::LogError("Input: there is no axis \"" + name + "\"");
    return 0;
}

int Input::touchCount() {
    return static_cast<int>(State().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[index];
}

bool Input::GetKeyDown(const std::string& key) {
    return State().Key(Lower(key)).down;
}
bool Input::GetKey(const std::string& key) {
    return State().Key(Lower(key)).held;
}
bool Input::GetKeyUp(const std::string& key) {
    return State().Key(Lower(key)).up;
}

void Input::Reset() {
    InputState::Get().Reset();
}

}  // namespace wb
