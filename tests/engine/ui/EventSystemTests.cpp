// Pointer routing: clicks on buttons, presses that leave, hidden widgets, the topmost
// widget, "pointer over a widget", and picking from a drop-down.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// A canvas at 1 pixel per unit with two overlapping buttons and a drop-down.
const char* kLayout = R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
     "pivot": [0, 0], "sizeDelta": [200, 100], "anchoredPosition": [0, 0]},
     {"type": "Image"}, {"type": "Button"}]},
  {"name": "Front", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
     "pivot": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [100, 0]},
     {"type": "Image"}, {"type": "Button"}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
     "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Go"}]}]},
  {"name": "Path", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
     "pivot": [0, 1], "sizeDelta": [100, 40], "anchoredPosition": [0, 0]},
     {"type": "Image"}, {"type": "Dropdown", "options": ["A", "B", "C"]}]}
]}])";

// GoogleTest builds a new fixture object per test, so both counters start at zero and count that
// test's clicks alone.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout names its components as strings, so their types are registered before
        // BuildScene looks them up.
        RegisterUiComponents();
        // The drop-down hangs from the top edge, so its pixels follow from this height: 40 units
        // tall, it covers y 360..400.
        Screen::SetSize(400, 400);
        std::string err;
        auto v = Value::Parse(kLayout, err);
        // A fatal check, because BuildScene below dereferences v.
        ASSERT_TRUE(v) << err;
        ObjectBuilder b(World::Default(), "layout", false);
        ASSERT_TRUE(b.BuildScene(*v));
        back = GameObject::Find("Back")->GetComponent<Button>();
        front = GameObject::Find("Front")->GetComponent<Button>();
        back->AddListener([this] { ++backClicks; });
        front->AddListener([this] { ++frontClicks; });
    }
    // Press and release at one point, given straight to the EventSystem with no move and no frame
    // run between them.
    void Click(Vector2 p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    test::SceneHarness h;
    Button* back = nullptr;
    Button* front = nullptr;
    int backClicks = 0, frontClicks = 0;
};

TEST_F(EventSystemTest, PressAndReleaseInsideClicksOnceAndTheTopmostWins) {
    // Back spans x 0..200 and Front starts at x 100, so x = 50 hits Back alone.
    Click({50, 50});
    EXPECT_EQ(backClicks, 1);
    Click({150, 50});  // both rectangles hold it; Front is drawn later, on top (its label too)
    EXPECT_EQ(frontClicks, 1);
    // Still 1 from the first click: the button underneath does not share a click that Front took.
    EXPECT_EQ(backClicks, 1);
}

TEST_F(EventSystemTest, PressInsideReleaseOutsideDoesNothing) {
    EventSystem::PointerDown({50, 50});
    // y = 300 is above both buttons (they end at y 100) and below the closed drop-down, so no
    // widget is there.
    EventSystem::PointerUp({50, 300});
    EventSystem::PointerDown({50, 50});
    EventSystem::PointerUp({150, 50});  // released over another button
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(frontClicks, 0);
}

TEST_F(EventSystemTest, HiddenWidgetsTakeNoInputAndPointerOverIsReported) {
    EventSystem::PointerMove({150, 50});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // Right of both buttons, which end at x 200, and below the drop-down, which starts at y 360.
    EventSystem::PointerMove({300, 200});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    // Hiding Front hides its Label child with it; otherwise the label would still lie on top at
    // this point.
    front->gameObject()->SetActive(false);
    Click({150, 50});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 1) << "the press falls through to what is visible below";
    back->gameObject()->SetActive(false);
    // A fresh move over Back's old area, so the answer is taken after both buttons were hidden.
    EventSystem::PointerMove({50, 50});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DropdownOpensAndPicksAnOption) {
    auto* d = GameObject::Find("Path")->GetComponent<Dropdown>();
    std::vector<int> seen;
    d->AddListener([&](int v) { seen.push_back(v); });
    Click({50, 380});  // the drop-down itself, at the top left
    EXPECT_TRUE(d->isOpen);
    // Items are 40 tall like the box: item 0 covers y 320..360 and item 1 covers 280..320, so y =
    // 300 is the middle of index 1.
    Click({50, 300});  // second item, one height below the first
    EXPECT_FALSE(d->isOpen);
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // Opens the list again, so that the click after it has something to close.
    Click({50, 380});
    Click({300, 100});  // elsewhere: closes, changes nothing
    EXPECT_FALSE(d->isOpen);
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace wb
