/*
 * Receives the page's input events through Emscripten callbacks and passes them on to
 * InputInjector. ListenToPageInput registers the callbacks with the platform as their user
 * pointer, so the platform must stay at its address and alive while events can arrive. Mouse and
 * touch positions go through ToPixels, which relies on the surface the platform last measured. A
 * callback's return value tells the browser whether to skip its own default action.
 */
#include "engine/platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <cctype>

#include "engine/input/InputInjector.h"
#include "engine/platform/web/WebPlatform.h"

namespace wb {
namespace {

// CSS pixels from the canvas's top left to drawing-buffer pixels from its bottom left.
Vector2 ToPixels(const WebPlatform& p, long x, long y) {
    // With a pixel ratio of 2 and a drawing buffer 1600 high, the CSS point (100, 50) becomes
    // (200, 1500).
    const Surface& s = p.surface();
    return Vector2(float(x) * s.pixelRatio, float(s.height) - float(y) * s.pixelRatio);
}

// The DOM numbers buttons left, middle, right; the engine puts right at 1 and middle at 2. Further
// buttons give -1, which OnMouse ignores.
int Button(unsigned short domButton) {
    switch (domButton) {
        case 0:
            return 0;
        case 1:
            return 2;  // the DOM's middle button
        case 2:
            return 1;
        default:
            return -1;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    Vector2 at = ToPixels(p, e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        InputInjector::Move(at);
        return EM_FALSE;
    }
    int button = Button(e->button);
    if (button < 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        InputInjector::Press(button, at);
    else
        InputInjector::Release(button, at);
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    // One notch for each 100 pixels (or 3 lines) scrolled; away from the user is positive.
    double notches = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY / 3.0;
    // The DOM's deltaY grows downwards, so the sign is turned: 200 pixels down is -2 notches, 100
    // up is +1.
    InputInjector::Scroll(static_cast<float>(-notches));
    return EM_TRUE;
}

TouchPhase PhaseOf(int type) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return TouchPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return TouchPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return TouchPhase::Ended;
        // Of the events registered for OnTouch, only touchcancel gets here.
        default:
            return TouchPhase::Canceled;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    TouchPhase phase = PhaseOf(type);
    bool lifting = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did nothing in this event. Without this test, a resting
        // finger would be reported as Began again when a second one lands.
        if (!t.isChanged) continue;
        // The browser's identifier is exchanged for the platform's own finger number, and the
        // table is told when the touch is ending.
        int finger = p.fingers().Number(t.identifier, lifting);
        InputInjector::Touch(finger, phase, ToPixels(p, t.targetX, t.targetY));
    }
    return EM_TRUE;  // no scrolling, zooming or made-up mouse events
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    // A held key sends keydown again and again; only the first one counts as a press.
    if (e->repeat) return EM_FALSE;
    std::string name = WebKeyName(e->key);
    if (name.empty()) return EM_FALSE;
    InputInjector::Key(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_FALSE;  // the browser's own keys keep working
}

}  // namespace

// Looks the key up in the table first, then falls back to lower case, so "P" typed with Shift
// still names the key "p". The DOM gives both Shift keys the same text, so either one becomes
// "left shift", and likewise for Control.
std::string WebKeyName(const std::string& domKey) {
    static const struct {
        const char* dom;
        const char* engine;
    } kNames[] = {
        {"Escape", "escape"}, {"GoBack", "escape"},    {" ", "space"},
        {"Enter", "return"},  {"ArrowLeft", "left"},   {"ArrowRight", "right"},
        {"ArrowUp", "up"},    {"ArrowDown", "down"},   {"Backspace", "backspace"},
        {"Tab", "tab"},       {"Shift", "left shift"}, {"Control", "left ctrl"},
    };
    for (const auto& n : kNames)
        if (domKey == n.dom) return n.engine;
    std::string name = domKey;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void ListenToPageInput(WebPlatform& p) {
    const char* canvas = WebPlatform::kCanvas;
    emscripten_set_mousedown_callback(canvas, &p, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, &p, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, &p, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(canvas, &p, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(canvas, &p, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, &p, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, &p, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, &p, EM_TRUE, OnTouch);
    // Keys are heard on the window, because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p, EM_TRUE, OnKey);
}

}  // namespace wb
