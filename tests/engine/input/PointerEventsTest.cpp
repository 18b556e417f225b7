// Pointer events on 3D objects: enter/exit once each, down/up with the pressed object,
// widgets blocking, touches, and the event mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/input/InputFixture.h"

namespace wb::test {
namespace {

// Checks which pointer callbacks a 3D object receives, and in what order, by recording them on a
// target sphere. The fixture replaces the camera with a simple ray per pixel, so a test picks hit
// or miss by choosing a screen position. Injected mouse or touch events take effect in
// h.RunFrame(), which also casts the ray again and sends the callbacks. The log is never cleared,
// so each expectation lists everything since the test began.
class PointerLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<PointerEventData> data;
    void OnPointerEnter(const PointerEventData& d) override { Add("enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Add("exit", d); }
    void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Add("up", d); }

private:
    // Both lists grow together, so events[i] and data[i] describe the same callback. The data is
    // stored by value and keeps what it held at the time of the call.
    void Add(const char* what, const PointerEventData& d) {
        events.push_back(what);
        data.push_back(d);
    }
};

using Events = std::vector<std::string>;

// A camera looking along +z: pixel (x, y) casts from (x/100, y/100, -10).
std::optional<Ray> StraightAhead(Vector2 pixel) {
    // Pixel (100, 100) starts at (1, 1, -10) and runs through the centre of the target at (1, 1,
    // 0); pixel (300, 300) starts at (3, 3, -10) and passes it by.
    return Ray(Vector3(pixel / 100.0f, -10), Vector3(0, 0, 1));
}

class PointerEventsTest : public InputTest {
protected:
    PointerEventsTest() {
        input->pointerEvents().SetScreenRaySource(StraightAhead);
        target = GameObject::Create("Target");
        target->transform().SetPosition({1, 1, 0});
        AddSphereCollider(target);
        log = target->AddComponent<PointerLog>();
    }
    GameObject* target;
    PointerLog* log;
    const Vector2 over{100, 100}, off{300, 300};
};

TEST_F(PointerEventsTest, MovingOverAnObjectAndOffItEntersThenExitsOnce) {
    InputInjector::Move(over);
    // The extra frames leave the pointer resting on the object, which must not repeat the enter.
    h.RunFrames(3);
    EXPECT_EQ(log->events, Events{"enter"});
    EXPECT_EQ(input->pointerEvents().hovered(), target);
    EXPECT_TRUE(log->data[0].hasHit);
    // The ray comes from z = -10 and meets the front of the sphere, half a unit before its centre
    // at z = 0.
    EXPECT_NEAR(log->data[0].worldPosition.z, -0.5f, 1e-3f);
    InputInjector::Move(off);
    h.RunFrames(3);
    EXPECT_EQ(log->events, (Events{"enter", "exit"}));
    // By the time of the exit nothing is under the pointer any more, so the exit data names no
    // entered object.
    EXPECT_EQ(log->data[1].pointerEnter, nullptr);
}

TEST_F(PointerEventsTest, TheReleaseGoesToThePressedObjectWhereverThePointerIs) {
    InputInjector::Move(over);
    InputInjector::Press(0, over);
    h.RunFrame();
    EXPECT_EQ(log->events, (Events{"enter", "down"}));
    EXPECT_EQ(log->data[1].pointerPress, target);
    EXPECT_EQ(log->data[1].button, 0);
    EXPECT_EQ(log->data[1].pointerId, -1);
    // The release arrives away from the target in the same frame as the motion. The up still goes
    // to the pressed object and comes before the exit, and its pressPosition remains where the
    // press began.
    InputInjector::Release(0, off);
    h.RunFrame();
    EXPECT_EQ(log->events, (Events{"enter", "down", "up", "exit"}));
    EXPECT_EQ(log->data[2].pointerPress, target);
    EXPECT_EQ(log->data[2].pressPosition, over);
}

TEST_F(PointerEventsTest, APressOverNothingSendsNothing) {
    InputInjector::Press(1, off);
    h.RunFrame();
    // The button is still held when the pointer reaches the target. That enters it but does not
    // press it, so the later release over it sends no up.
    InputInjector::Move(over);
    h.RunFrame();
    InputInjector::Release(1, over);
    h.RunFrame();
    EXPECT_EQ(log->events, Events{"enter"});
}

TEST_F(PointerEventsTest, AWidgetUnderThePointerBlocksTheObject) {
    bool overWidget = true;
    // The query captures the flag by reference, so each assignment below changes the answer for
    // the next frame.
    input->pointerEvents().SetPointerOverWidgetQuery([&] { return overWidget; });
    InputInjector::Move(over);
    InputInjector::Press(0, over);
    h.RunFrames(2);
    EXPECT_TRUE(log->events.empty());
    overWidget = false;
    // The button is still held from the blocked press, but uncovering the object only enters it;
    // the down is not delivered late.
    h.RunFrame();
    EXPECT_EQ(log->events, Events{"enter"});
    // A widget appearing over a resting pointer counts as leaving the object.
    overWidget = true;
    h.RunFrame();
    EXPECT_EQ(log->events, (Events{"enter", "exit"}));
}

TEST_F(PointerEventsTest, WithoutACameraRayThereAreNoPointerEvents) {
    input->pointerEvents().SetScreenRaySource(nullptr);
    InputInjector::Move(over);
    InputInjector::Press(0, over);
    h.RunFrames(2);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(PointerEventsTest, AFingerEntersAndPressesThenReleasesAndLeaves) {
    InputInjector::Touch(7, TouchPhase::Began, over);
    h.RunFrame();
    EXPECT_EQ(log->events, (Events{"enter", "down"}));
    EXPECT_EQ(log->data[1].pointerId, 7);
    // The finger lifts while still over the target, yet an exit follows the up: an ended touch no
    // longer hovers, unlike a mouse after its release.
    InputInjector::Touch(7, TouchPhase::Ended, over);
    h.RunFrame();
    EXPECT_EQ(log->events, (Events{"enter", "down", "up", "exit"}));
    EXPECT_EQ(log->data[2].pointerId, 7);
}

TEST_F(PointerEventsTest, ObjectsOutsideTheEventMaskGetNoEvents) {
    target->layer = LayerMask::kIgnoreRaycast;
    InputInjector::Move(over);
    h.RunFrame();
    EXPECT_TRUE(log->events.empty());
    // The pointer does not move again, so the enter shows that a changed mask applies from the
    // next frame.
    input->pointerEvents().eventMask = Physics::AllLayers;
    h.RunFrame();
    EXPECT_EQ(log->events, Events{"enter"});
}

TEST_F(PointerEventsTest, AnObjectMovingUnderAStillPointerIsEntered) {
    InputInjector::Move(off);
    h.RunFrame();
    // The target moves onto the ray of pixel (300, 300). The enter without any input event shows
    // that the hovered object is looked up every frame.
    target->transform().SetPosition({3, 3, 0});
    h.RunFrame();
    EXPECT_EQ(log->events, Events{"enter"});
}

}  // namespace
}  // namespace wb::test
