// The user interface driven as a person drives it: events injected through InputInjector,
// settled by the InputSystem, handed to the EventSystem by the UiInputSystem, with the main
// camera's pointer events on 3D objects beside it. Mouse and touch alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiInputSystem.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Counts calls made through the scene's onClick entry, which names the operation as the text
// "Target.Press".
class Target : public Component {
public:
    int presses = 0;
    void Press() { ++presses; }
};

// Keeps the events in order of arrival, so a test can compare the whole sequence and notice extra
// or repeated ones.
class PointerLog : public Component {
public:
    std::vector<std::string> events;
    void OnPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
};

// A 400 x 400 screen at one pixel per canvas unit: the button "Go" covers 100..200 on both
// axes, the panel "Cover" 250..350, the drop-down "Path" the top left 100 x 40.
const char* kScene = R"([
  {"name": "GameManager", "components": [{"type": "Target"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
       "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100],
       "anchoredPosition": [100, 100]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "GameManager", "method": "Target.Press"}]}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
       "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100],
       "anchoredPosition": [250, 250]}, {"type": "Image"}]},
    {"name": "Path", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
       "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 40]}, {"type": "Image"},
       {"type": "Dropdown", "options": ["A", "B", "C"], "captionText": "Canvas/Path/Label"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform",
       "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "raycastTarget": false}]}]}]}])";

class UiInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        // Must come before BuildScene: the scene refers to both the component "Target" and its
        // method "Press" by name.
        RegisterComponent<Target>("Target").Method("Press", &Target::Press);
        Screen::SetSize(400, 400);
        h.app().AddSystem(std::make_unique<PhysicsSystem>());
        // The app takes ownership of the system; input is a borrowed pointer that the tests use to
        // ask what is hovered.
        input = static_cast<InputSystem*>(h.app().AddSystem(std::make_unique<InputSystem>()));
        h.app().AddSystem(std::make_unique<UiInputSystem>());
        // Hands the interface the input system's pointer events on 3D objects, so that one can
        // take account of the other.
        LinkPointerEvents(input->pointerEvents());
        std::string err;
        auto v = Value::Parse(kScene, err);
        ASSERT_TRUE(v) << err;
        ObjectBuilder b(World::Default(), "ui-input", false);
        ASSERT_TRUE(b.BuildScene(*v));
        target = GameObject::Find("GameManager")->GetComponent<Target>();
        // One frame passes before the test body, so each test starts from a scene that has already
        // run.
        h.RunFrame();
    }

    enum class Pointer { Mouse, Touch };
    // Injects the event and then runs a frame, since injecting alone does not carry it to the
    // widgets. Down, Drag and Up use the same finger number, 3, so that Began, Moved and Ended
    // form one touch.
    void Down(Pointer p, Vector2 at) {
        if (p == Pointer::Mouse)
            InputInjector::Press(0, at);
        else
            InputInjector::Touch(3, TouchPhase::Began, at);
        h.RunFrame();
    }
    void Drag(Pointer p, Vector2 to) {
        if (p == Pointer::Mouse)
            InputInjector::Move(to);
        else
            InputInjector::Touch(3, TouchPhase::Moved, to);
        h.RunFrame();
    }
    // Runs two frames: the one that handles the release and one more without a new event, so a
    // click that fired again would show in the caller's count.
    void Up(Pointer p, Vector2 at) {
        if (p == Pointer::Mouse)
            InputInjector::Release(0, at);
        else
            InputInjector::Touch(3, TouchPhase::Ended, at);
        h.RunFrames(2);
    }
    // The comma operator runs Down completely, frame included, before Up.
    void Tap(Pointer p, Vector2 at) { Down(p, at), Up(p, at); }

    // A sphere under screen point `pixel`, 10 units in front of the main camera.
    GameObject* ObjectUnder(Vector2 pixel) {
        // Each call creates another main camera, so a test should call this once.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        // The ray depends on the camera's position and the screen size, so both are set before it
        // is asked for.
        Ray ray = cam->GetComponent<Camera>()->ScreenPointToRay(pixel);
        GameObject* o = GameObject::Create("Ball");
        o->transform().SetPosition(ray.origin + ray.direction * 10.0f);
        // Pointer events on 3D objects need a collider to hit; the position alone would not be
        // found.
        AddSphereCollider(o);
        return o;
    }

    test::SceneHarness h;
    InputSystem* input = nullptr;
    Target* target = nullptr;
    // onGo and onCover are the centres of their widgets. offGo is above the button, left of the
    // panel and below the closed drop-down, so nothing is there.
    const Vector2 onGo{150, 150}, offGo{150, 300}, onCover{300, 300};
};

// Runs each of its tests twice, with parameter 0 for the mouse and 1 for a touch. The names given
// where the suite is instantiated must keep the same mapping.
class UiPointerTest : public UiInputTest, public ::testing::WithParamInterface<int> {
protected:
    Pointer pointer() const { return GetParam() == 0 ? Pointer::Mouse : Pointer::Touch; }
};

TEST_P(UiPointerTest, PressAndReleaseInsideAButtonCallsItsOperationOnce) {
    Tap(pointer(), onGo);
    EXPECT_EQ(target->presses, 1);
    h.RunFrames(3);
    EXPECT_EQ(target->presses, 1) << "one click, not one per frame held";
}

TEST_P(UiPointerTest, PressInsideAndReleaseOutsideCallsNothing) {
    Down(pointer(), onGo);
    Drag(pointer(), offGo);
    Up(pointer(), offGo);
    EXPECT_EQ(target->presses, 0);
    // The reverse path: the press starts on empty canvas, and moving onto the button before
    // letting go must not count as a click.
    Down(pointer(), offGo);
    Drag(pointer(), onGo);
    Up(pointer(), onGo);
    EXPECT_EQ(target->presses, 0) << "a release over a button that was not pressed";
}

TEST_P(UiPointerTest, AHiddenButtonTakesNoPress) {
    GameObject* go = GameObject::Find("Go");
    go->SetActive(false);
    Tap(pointer(), onGo);
    EXPECT_EQ(target->presses, 0);
    // The same tap works once the button is back, so it was the hiding that stopped the first one.
    go->SetActive(true);
    Tap(pointer(), onGo);
    EXPECT_EQ(target->presses, 1);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, UiPointerTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Mouse" : "Touch"; });

TEST_F(UiInputTest, AWidgetInFrontOfAnObjectTakesItsPointerEvents) {
    auto* covered = ObjectUnder(onCover)->AddComponent<PointerLog>();
    // The pointer rests on the panel for a frame before the press, which gives the object behind
    // it a chance to report a wrong "enter".
    InputInjector::Move(onCover);
    h.RunFrame();
    InputInjector::Press(0, onCover);
    h.RunFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_TRUE(covered->events.empty());
    EXPECT_EQ(input->pointerEvents().hovered(), nullptr);
    // Released while still covered, so the second half starts with no button held.
    InputInjector::Release(0, onCover);
    h.RunFrame();

    GameObject::Find("Cover")->SetActive(false);  // the same object, uncovered
    // The pointer has not moved since, so this frame shows that what lies under a resting pointer
    // is worked out afresh.
    h.RunFrame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    InputInjector::Press(0, onCover);
    h.RunFrame();
    // Exactly these two: nothing from the covered press was kept back and delivered late.
    EXPECT_EQ(covered->events, (std::vector<std::string>{"enter", "down"}));
}

TEST_F(UiInputTest, PickingADropdownOptionFiresTheNewValue) {
    auto* d = GameObject::Find("Path")->GetComponent<Dropdown>();
    std::vector<int> seen;
    d->AddListener([&](int v) { seen.push_back(v); });
    // The box covers y 360..400, so y = 380 is its middle.
    Tap(Pointer::Mouse, {50, 380});
    ASSERT_TRUE(d->isOpen);
    // Item i starts at 360 - 40 * (i + 1): 320, 280, then 240. Item 2 therefore covers 240..280,
    // and the tap at y = 260 is its middle.
    EXPECT_EQ(d->ItemRect(2).y, 240) << "the third item, three heights below the top";
    // Opened with the mouse and picked with a finger: both act on the same open list.
    Tap(Pointer::Touch, {50, 260});
    EXPECT_FALSE(d->isOpen);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(GameObject::Find("Label")->GetComponent<Text>()->text, "C") << "the caption";
    Tap(Pointer::Mouse, {50, 380});
    // The value is already 2, so the list closes without calling the listener.
    Tap(Pointer::Mouse, {50, 260});  // the same option again: no change, no event
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(UiInputTest, ADropdownWithNoRoomBelowOpensUpwards) {
    auto* rt = GameObject::Find("Path")->GetComponent<RectTransform>();
    // Moves the drop-down to y 40..80 at the left edge. Three items need 120 units and only 40 are
    // free below it.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0, 0);
    rt->anchoredPosition = {0, 40};
    auto* d = rt->gameObject()->GetComponent<Dropdown>();
    // The list now stands on the box's top edge and covers y 80..200, still with item 0 uppermost.
    // The rectangles follow the new position at once, without a frame in between.
    EXPECT_EQ(d->ItemRect(0), (Rect{0, 160, 100, 40})) << "the first item at the top";
    EXPECT_EQ(d->ItemRect(2), (Rect{0, 80, 100, 40})) << "the last just above the drop-down";
    Tap(Pointer::Mouse, {50, 60});
    // Item 1 covers y 120..160, so y = 130 is inside it.
    Tap(Pointer::Mouse, {50, 130});
    EXPECT_EQ(d->value(), 1);
}

}  // namespace
}  // namespace wb
