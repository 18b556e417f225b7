/*
 * Holds input events in a queue and settles them, once a frame, into buttons, keys, touches,
 * pointer and scroll. The Apply functions share one convention: true means the event is used up,
 * false means it must wait, and with it everything queued behind it. Changes notes which controls
 * have flipped in the frame, which is what makes an event wait. Touches also act as a mouse: the
 * first finger drives the pointer and button 0, a second one holds button 1, and two together
 * scroll by pinching.
 */
#include "engine/input/detail/InputState.h"

namespace wb::input_detail {
namespace {
// A pinch adds this many wheel notches per pixel the two fingers spread apart.
constexpr float kPinchNotchesPerPixel = 0.005f;

bool IsLive(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}
}  // namespace

// Assigning a fresh state would wipe the recording and replay hooks too, so they are moved aside
// first and put back afterwards.
void InputState::Reset() {
    auto push = std::move(onPush);
    auto sample = std::move(beforeSample);
    bool replay = replaying;
    *this = InputState();
    onPush = std::move(push);
    beforeSample = std::move(sample);
    replaying = replay;
}

void InputState::Push(InputEvent e) {
    if (replaying) return;
    // The hook has to see the event before the next line moves it into the queue.
    if (onPush) onPush(e);
    queue_.push_back(std::move(e));
}

const ControlState& InputState::Button(int b) const {
    static const ControlState none;
    // An index out of range reads as a control that is not held, so callers need no check of their
    // own.
    return (b >= 0 && b < kButtons) ? buttons_[b] : none;
}

const ControlState& InputState::Key(const std::string& name) const {
    static const ControlState none;
    auto it = keys_.find(name);
    return it == keys_.end() ? none : it->second;
}

void InputState::BeginFrame() {
    // Runs before the queue is read, so events a replay adds here are settled in this same frame.
    if (beforeSample) beforeSample();
    for (ControlState& b : buttons_)
        b.down = b.up = false;
    // A released key stays for the one frame that shows its up flag, then goes; after this line
    // the map holds only held keys.
    std::erase_if(keys_, [](const auto& k) { return !k.second.held; });
    for (auto& [name, k] : keys_)
        k.down = k.up = false;
    pointerDelta_ = Vector2(0);
    scroll_ = 0;
    std::erase_if(touches_, [](const Touch& t) { return !IsLive(t); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
    }
    Changes changed;
    // Stops at the first event that has to wait and leaves it at the front. Press, release and
    // press of one button queued together therefore take three frames: down, up, down.
    while (!queue_.empty() && Apply(queue_.front(), changed))
        queue_.pop_front();
    UpdatePinch();
}

bool InputState::Apply(const InputEvent& e, Changes& changed) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::ButtonDown:
            return ApplyButton(e.button, true, e.position, changed);
        case T::ButtonUp:
            return ApplyButton(e.button, false, e.position, changed);
        case T::Move:
            pointerFromTouch_ = false;
            MovePointer(e.position);
            return true;
        case T::Scroll:
            scroll_ += e.scroll;
            return true;
        case T::TouchBegan:
            return ApplyTouchBegan(e, changed);
        case T::TouchMoved:
            return ApplyTouchMoved(e);
        case T::TouchEnded:
        case T::TouchCanceled:
            return ApplyTouchEnded(e, changed);
        case T::KeyDown:
            return ApplyKey(e.key, true, changed);
        case T::KeyUp:
            return ApplyKey(e.key, false, changed);
    }
    return true;
}

void InputState::MovePointer(const Vector2& pos) {
    // Sums the steps: moves from x 0 to 3 and then to 5 in one frame give a delta of 5.
    pointerDelta_ += pos - pointer_;
    pointer_ = pos;
}

void InputState::SetButton(int b, bool down, Changes& changed) {
    ControlState& s = buttons_[b];
    // A repeated press or release sets no flag and does not count as a change, so it cannot hold
    // up later events.
    if (s.held == down) return;
    s.held = down;
    (down ? s.down : s.up) = true;
    changed.buttons[b] = true;
}

bool InputState::ApplyButton(int b, bool down, const Vector2& pos, Changes& changed) {
    // An unknown button counts as used up; returning false would block the queue for good.
    if (b < 0 || b >= kButtons) return true;
    // Tested before anything is modified, so a waiting event leaves no trace in this frame, not
    // even a pointer position.
    if (changed.buttons[b]) return false;
    pointerFromTouch_ = false;
    pointer_ = pos;  // a press or release places the pointer; it is not motion
    SetButton(b, down, changed);
    return true;
}

bool InputState::ApplyKey(const std::string& key, bool down, Changes& changed) {
    if (changed.keys.count(key)) return false;
    ControlState& s = keys_[key];
    if (s.held == down) return true;
    s.held = down;
    (down ? s.down : s.up) = true;
    changed.keys.insert(key);
    return true;
}

Touch* InputState::FindLiveTouch(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger && IsLive(t)) return &t;
    return nullptr;
}

int InputState::LiveTouches() const {
    int n = 0;
    for (const Touch& t : touches_)
        n += IsLive(t) ? 1 : 0;
    return n;
}

bool InputState::ApplyTouchBegan(const InputEvent& e, Changes& changed) {
    if (changed.fingers.count(e.finger)) return false;
    if (FindLiveTouch(e.finger)) return true;  // already down
    // Counted before the new touch is added: 0 makes it the primary finger, 1 the secondary press,
    // and further fingers press nothing.
    bool pressPrimary = LiveTouches() == 0;
    bool pressSecondary = LiveTouches() == 1;
    if ((pressPrimary && changed.buttons[0]) || (pressSecondary && changed.buttons[1]))
        return false;
    touches_.push_back(Touch{e.finger, e.position, Vector2(0), TouchPhase::Began});
    changed.fingers.insert(e.finger);
    if (pressPrimary) {
        primaryFinger_ = e.finger;
        pointerFromTouch_ = true;
        pointer_ = e.position;
        SetButton(0, true, changed);
    }
    if (pressSecondary) {
        secondaryFromTouch_ = true;
        SetButton(1, true, changed);
    }
    return true;
}

bool InputState::ApplyTouchMoved(const InputEvent& e) {
    Touch* t = FindLiveTouch(e.finger);
    if (!t) return true;
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    // A finger that lands and moves within one frame stays Began, so its start is not lost.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (e.finger == primaryFinger_) MovePointer(e.position);
    return true;
}

bool InputState::ApplyTouchEnded(const InputEvent& e, Changes& changed) {
    Touch* t = FindLiveTouch(e.finger);
    if (!t) return true;
    if (changed.fingers.count(e.finger)) return false;
    bool releasePrimary = e.finger == primaryFinger_;
    // Counted while this finger is still live, so lifting either of the last two releases button
    // 1; going from three fingers to two keeps it held.
    bool releaseSecondary = secondaryFromTouch_ && LiveTouches() == 2;
    if ((releasePrimary && changed.buttons[0]) || (releaseSecondary && changed.buttons[1]))
        return false;
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    t->phase = e.type == InputEvent::Type::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    changed.fingers.insert(e.finger);
    if (releasePrimary) {
        MovePointer(e.position);
        SetButton(0, false, changed);
        // A finger still down does not take over the pointer. pointerFromTouch_ stays true, so the
        // pointer counts as absent until a new first touch or a mouse event.
        primaryFinger_ = -1;
    }
    if (releaseSecondary) {
        secondaryFromTouch_ = false;
        SetButton(1, false, changed);
    }
    return true;
}

void InputState::UpdatePinch() {
    if (touches_.size() < 2) {
        pinchFingers_[0] = pinchFingers_[1] = -1;
        return;
    }
    const Touch& a = touches_[0];
    const Touch& b = touches_[1];
    float d = glm::distance(a.position, b.position);
    // Only the same pair as last frame can scroll; a new pair just records its distance, which
    // avoids a jump. Spreading from 100 to 300 pixels adds 200 * 0.005 = 1 notch.
    if (pinchFingers_[0] == a.fingerId && pinchFingers_[1] == b.fingerId)
        scroll_ += (d - pinchDistance_) * kPinchNotchesPerPixel;
    pinchFingers_[0] = a.fingerId;
    pinchFingers_[1] = b.fingerId;
    pinchDistance_ = d;
}

}  // namespace wb::input_detail
