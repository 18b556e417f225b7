// The frame's input state from injected events: buttons, pointer, axes, keys, touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/input/InputFixture.h"

namespace wb::test {
namespace {

// Drives the input system with injected events and checks what Input reports after each frame.
// Injected events wait in a queue; h.RunFrame() applies them, so every expectation has to follow
// the frame that takes its event up. Down, up, axis motion and scroll last for one frame, while
// held buttons and keys stay until their release is applied. A release that arrives together with
// its press is kept for the following frame, and so are the events queued behind it. Touches feed
// the same button, pointer and axis state as the mouse.
struct ButtonFrame {
    bool down, held, up;
};

void ExpectButton(int b, ButtonFrame f) {
    EXPECT_EQ(Input::GetMouseButtonDown(b), f.down);
    EXPECT_EQ(Input::GetMouseButton(b), f.held);
    EXPECT_EQ(Input::GetMouseButtonUp(b), f.up);
}

TEST_F(InputTest, AClickIsDownOnOneFrameHeldThenUp) {
    // Each pass ends with a frame that leaves its button fully idle, so the next button starts
    // from a clean state and the check of the other two can demand all false.
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE("button " + std::to_string(b));
        InputInjector::Press(b, {100, 50});
        h.RunFrame();
        ExpectButton(b, {true, true, false});
        EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
        for (int other = 0; other < 3; ++other)
            if (other != b) ExpectButton(other, {false, false, false});
        // No event is injected for this frame, so it shows that down clears by itself while held
        // stays.
        h.RunFrame();
        ExpectButton(b, {false, true, false});
        InputInjector::Release(b, {100, 50});
        h.RunFrame();
        ExpectButton(b, {false, false, true});
        h.RunFrame();
        ExpectButton(b, {false, false, false});
    }
}

TEST_F(InputTest, APressAndReleaseArrivingTogetherTakeTwoFrames) {
    InputInjector::Click(0, {10, 10});
    // The move is queued last on purpose: had it overtaken the release, the first frame would
    // already report x = 20 instead of 10.
    InputInjector::Move({20, 10});
    h.RunFrame();
    ExpectButton(0, {true, true, false});
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));  // the move waits behind the release
    h.RunFrame();
    ExpectButton(0, {false, false, true});
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 10, 0));
}

// Injects a press in its Update and records what Input says in LateUpdate.
class PressInUpdate : public Component {
public:
    std::vector<bool> seenInLateUpdate;
    void Update() override {
        // The list is still empty only in the first Update, because LateUpdate adds to it later in
        // the same frame. So the press is injected exactly once.
        if (seenInLateUpdate.empty()) InputInjector::Press(0, {5, 5});
    }
    void LateUpdate() override { seenInLateUpdate.push_back(Input::GetMouseButtonDown(0)); }
};

TEST_F(InputTest, EventsQueuedDuringAFrameTakeEffectAtTheNextFrame) {
    auto* c = GameObject::Create()->AddComponent<PressInUpdate>();
    h.RunFrames(2);
    // Frame 1 queues the press after its own input was taken, so LateUpdate reads false; frame 2
    // applies it and reads true. Scripts therefore see one unchanging input state for a whole
    // frame.
    EXPECT_EQ(c->seenInLateUpdate, (std::vector<bool>{false, true}));
}

TEST_F(InputTest, ADragMovesTheMouseAxesByTheMotion) {
    InputInjector::Press(0, {100, 100});
    h.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);  // a press is not motion
    // Both moves fall into one frame and their motion adds up: x goes 100 to 160 and y 100 to 130.
    // At 0.1 per pixel the axes read 6.0 and 3.0.
    InputInjector::Move({150, 120});
    InputInjector::Move({160, 130});
    h.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 6.0f);  // 60 pixels
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 3.0f);  // 30 pixels
    EXPECT_EQ(Input::mousePosition(), Vector3(160, 130, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
}

TEST_F(InputTest, ScrollWheelAxisLastsOneFrame) {
    // Scrolls within a frame are summed with their sign: 2 - 0.5 = 1.5 as the delta, and a tenth
    // of that, 0.15, on the axis.
    InputInjector::Scroll(2);
    InputInjector::Scroll(-0.5f);
    h.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.15f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
    h.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, UnknownAxesReadZeroAndAreReportedOnce) {
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump Height"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump Height"), 0);
    // The axis was read twice, yet one message is logged, so a script polling a misspelt name
    // every frame does not flood the log.
    EXPECT_EQ(Debug::Count("no axis \"Jump Height\""), 1);
}

TEST_F(InputTest, NamedKeysGoDownAreHeldAndGoUp) {
    InputInjector::Key("Escape", true);
    h.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));  // names read in any case
    EXPECT_FALSE(Input::GetKey("space"));
    h.RunFrame();
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    // The press was injected as "Escape"; this release must end the same key although its case
    // differs.
    InputInjector::Key("escape", false);
    h.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
}

TEST_F(InputTest, ASingleTouchDrivesThePrimaryButtonAndThePointer) {
    InputInjector::Touch(0, TouchPhase::Began, {10, 20});
    h.RunFrame();
    // The count has to be checked first: a default touch also has phase Began, so the phase alone
    // would not prove that a touch is listed.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    ExpectButton(0, {true, true, false});
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

    // The finger goes from x = 10 to 30, a delta of 20 pixels, which gives the mouse axis 2.0 just
    // as a mouse move would.
    InputInjector::Touch(0, TouchPhase::Moved, {30, 20});
    h.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    // A finger that is down but has no event this frame stays listed and turns Stationary.
    h.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    InputInjector::Touch(0, TouchPhase::Ended, {30, 20});
    h.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);  // listed in the frame it ends
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    ExpectButton(0, {false, false, true});
    h.RunFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputTest, TwoFingersHoldTheSecondaryButtonAndAPinchScrolls) {
    InputInjector::Touch(0, TouchPhase::Began, {100, 100});
    h.RunFrame();
    // The second finger lands a frame later, so button 1 goes down while button 0 is already held.
    // Its landing must not count as a pinch, hence the zero scroll below.
    InputInjector::Touch(1, TouchPhase::Began, {200, 100});
    h.RunFrame();
    ExpectButton(1, {true, true, false});
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);

    // The distance between the fingers grows from 100 to 300 pixels, and that spread of 200
    // scrolls the axis by 0.1.
    InputInjector::Touch(1, TouchPhase::Moved, {400, 100});  // the fingers spread 200 pixels
    h.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);  // the pointer follows the first finger

    // Lifting the second finger releases button 1 alone; the first finger keeps button 0 held.
    InputInjector::Touch(1, TouchPhase::Ended, {400, 100});
    h.RunFrame();
    ExpectButton(1, {false, false, true});
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ATouchThatBeginsAndEndsTogetherIsSeenOnTwoFrames) {
    InputInjector::Touch(3, TouchPhase::Began, {1, 1});
    InputInjector::Touch(3, TouchPhase::Ended, {1, 1});
    h.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes a position in the list, not a finger id: finger 3 is the only touch and so
    // sits at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    h.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace wb::test
