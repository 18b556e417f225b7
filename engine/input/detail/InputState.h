// The input state behind Input (internal): the event queue and what the current frame
// settled from it. BeginFrame clears the per-frame flags and applies queued events in order,
// stopping before an event that would change a control a second time in the same frame.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/input/Touch.h"
#include "engine/input/detail/InputEvent.h"

namespace wb::input_detail {

struct ControlState {
    bool held = false;
    bool down = false;  // this frame
    bool up = false;    // this frame
};

class InputState : public ContextState {
public:
    static constexpr int kButtons = 3;
    // The input of the current engine context.
    static InputState& Get() { return EngineContext::Current().Get<InputState>(); }

    void Reset();
    // Queues an event from a device or the injector; while a replay runs (`replaying`),
    // live events are dropped and only the replay's own (PushReplayed) reach the queue.
    void Push(InputEvent e);
    void PushReplayed(InputEvent e) { queue_.push_back(std::move(e)); }
    void BeginFrame();

    // Taps of the recording and replay (InputRecording); they outlive Reset.
    std::function<void(const InputEvent&)> onPush;  // sees every live event queued
    std::function<void()> beforeSample;             // runs at each frame's start
    bool replaying = false;

    const ControlState& Button(int b) const;
    const ControlState& Key(const std::string& name) const;
    Vector2 pointer() const { return pointer_; }
    Vector2 pointerDelta() const { return pointerDelta_; }
    float scroll() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    // Finger driving the pointer, or -1 when the mouse does.
    int pointerFinger() const { return primaryFinger_; }
    // False while the pointer comes from touches and no finger is down.
    bool pointerPresent() const { return !pointerFromTouch_ || primaryFinger_ >= 0; }

    std::set<std::string> reportedAxes;  // unknown axis names already logged

private:
    // What the frame has changed so far.
    struct Changes {
        bool buttons[kButtons] = {};
        std::set<std::string> keys;
        std::set<int> fingers;
    };
    bool Apply(const InputEvent& e, Changes& changed);
    bool ApplyButton(int b, bool down, const Vector2& pos, Changes& changed);
    bool ApplyKey(const std::string& key, bool down, Changes& changed);
    bool ApplyTouchBegan(const InputEvent& e, Changes& changed);
    bool ApplyTouchMoved(const InputEvent& e);
    bool ApplyTouchEnded(const InputEvent& e, Changes& changed);
    void MovePointer(const Vector2& pos);
    void SetButton(int b, bool down, Changes& changed);
    Touch* FindLiveTouch(int finger);
    int LiveTouches() const;
    void UpdatePinch();

    std::deque<InputEvent> queue_;
    ControlState buttons_[kButtons];
    std::map<std::string, ControlState> keys_;
    std::vector<Touch> touches_;
    Vector2 pointer_{0, 0};
    Vector2 pointerDelta_{0, 0};
    float scroll_ = 0;
    int primaryFinger_ = -1;
    bool secondaryFromTouch_ = false;
    bool pointerFromTouch_ = false;
    int pinchFingers_[2] = {-1, -1};
    float pinchDistance_ = 0;
};

}  // namespace wb::input_detail
