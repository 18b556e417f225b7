// Widget data without drawing: layout in screen pixels, the canvas scaler's modes, button
// bindings by operation name, drop-down values and fill amounts.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Checks widget components through their computed values and callbacks, with no rendering. Most
// tests feed a small JSON scene through the fixture's Build into the default World, look the
// objects up by name, then drive a component directly and compare pixel rects, recorded calls or
// log lines. Target is the receiving end of the bindings: it counts presses and keeps chosen
// integers in order, so both a wrong call and a wrong order show up. World, Screen and the Debug
// log are shared state, so a test that builds twice must clear them or use fresh object names.
class Target : public Component {
public:
    int presses = 0;
    std::vector<int> chosen;
    void Press() { ++presses; }
    void Choose(int v) { chosen.push_back(v); }
};

class WidgetDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        // The string is what scene JSON uses, both as a component type and before the dot in
        // "Target.Press". SetUp runs before each test, so registering the same class repeatedly
        // has to be harmless.
        RegisterComponent<Target>("Target")
            .Method("Press", &Target::Press)
            .Method("Choose", &Target::Choose);
        // Set again for each test because the layout test leaves the screen at 1080 by 1920, and
        // the expected pixel values below assume 720 by 1280.
        Screen::SetSize(720, 1280);
    }

    // Builds objects from JSON text as a scene would.
    bool Build(const std::string& json) {
        std::string err;
        auto v = Value::Parse(json, err);
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a void function. The `v
        // &&` below then keeps a failed parse from being dereferenced, and callers assert on the
        // result because they use the objects found without a null check.
        EXPECT_TRUE(v) << err;
        // The "test-scene" label is what later tests look for in log lines, so changing it here
        // breaks them.
        ObjectBuilder b(World::Default(), "test-scene", false);
        return v && b.BuildScene(*v);
    }
    // As a member it is constructed before SetUp and destroyed after the test body.
    test::SceneHarness h;
};

TEST_F(WidgetDataTest, RectLayoutFollowsAnchorsPivotAndScale) {
    ASSERT_TRUE(Build(R"([{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [720, 1280]}],
      "children": [
        {"name": "Bottom", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 200]}],
         "children": [{"name": "Button", "components": [{"type": "RectTransform",
           "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 50],
           "anchoredPosition": [-150, 0]}]}]}]}])"));
    auto* bottom = GameObject::Find("Bottom")->GetComponent<RectTransform>();
    auto* button = GameObject::Find("Button")->GetComponent<RectTransform>();
    // The anchors span the full width with a zero width delta, giving 720, while both y anchors
    // are 0, so the height is just the delta of 200.
    EXPECT_EQ(bottom->ScreenRect(), (Rect{0, 0, 720, 200}));
    // The parent's centre is (360, 100); moving 150 left gives (210, 100), and taking off half of
    // 100 by 50 gives the corner (160, 75).
    EXPECT_EQ(button->ScreenRect(), (Rect{160, 75, 100, 50}));
    Rect at720 = button->ScreenRect();
    Screen::SetSize(1080, 1920);  // same aspect: every fraction is kept
    Rect at1080 = button->ScreenRect();
    // The scale becomes 1.5, so x goes from 160 to 240, and 240/1080 equals 160/720. Comparing
    // fractions avoids a second set of pixel values.
    EXPECT_NEAR(at1080.x / 1080, at720.x / 720, 1e-6);
    EXPECT_NEAR(at1080.width / 1080, at720.width / 720, 1e-6);
    EXPECT_NEAR(at1080.y / 1920, at720.y / 1280, 1e-6);
    EXPECT_TRUE(button->ContainsScreenPoint(at1080.center()));
}

TEST_F(WidgetDataTest, AWidgetIsPlacedAtAScreenPixel) {
    ASSERT_TRUE(Build(R"([{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "scaleFactor": 1.5}],
      "children": [{"name": "Panel", "components": [{"type": "RectTransform",
          "anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.6], "sizeDelta": [0, 0]}],
         "children": [{"name": "Tip", "components": [{"type": "RectTransform",
           "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [80, 20]}]}]}]}])"));
    auto* tip = GameObject::Find("Tip")->GetComponent<RectTransform>();
    // The tip's anchor is the panel's lower right corner, pixel (576, 256). Reaching (300, 520)
    // takes an offset of (-276, 264) pixels, or (-184, 176) units at scale 1.5, so a conversion
    // that skipped the parent or the scale would miss.
    tip->SetScreenPosition({300, 520});
    EXPECT_NEAR(tip->ScreenPosition().x, 300, 1e-3);
    EXPECT_NEAR(tip->ScreenPosition().y, 520, 1e-3);
    EXPECT_NEAR(tip->ScreenRect().width, 120, 1e-3) << "the size is kept (80 units at 1.5)";
    EXPECT_NEAR(tip->ScreenRect().y, 520, 1e-3) << "the pivot at the bottom edge";
}

TEST_F(WidgetDataTest, ScalerModes) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ConstantPixelSize;
    s.scaleFactor = 2;
    // In this mode the factor ignores both screen size and dpi.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(720, 1280, 96), 2);
    s.uiScaleMode = CanvasScaler::ScaleWithScreenSize;
    s.matchWidthOrHeight = 0;
    // The reference resolution is left at its default, which these results need to be 720 by 1280.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(1440, 1280, 96), 2);  // width doubled
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(1440, 1280, 96), 1);  // height the same
    s.matchWidthOrHeight = 0.5f;
    // The blend is geometric: 2^0.5 times 1^0.5 is about 1.414, where a plain average would give
    // 1.5.
    EXPECT_NEAR(s.ComputeScaleFactor(1440, 1280, 96), std::sqrt(2.0f), 1e-5);
    s.uiScaleMode = CanvasScaler::ConstantPhysicalSize;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(720, 1280, 144), 2);  // 144 dpi / 72 units per inch
    // A dpi of 0 falls back to 96 instead of producing a zero scale.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(720, 1280, 0), 96.0f / 72.0f);  // unknown dpi
}

TEST_F(WidgetDataTest, ButtonBoundByNameCallsTheOperation) {
    ASSERT_TRUE(Build(R"([{"name": "GameManager", "components": [{"type": "Target"}]},
        {"name": "Go", "components": [{"type": "Button",
          "onClick": [{"target": "GameManager", "method": "Target.Press"}]}]}])"));
    auto* target = GameObject::Find("GameManager")->GetComponent<Target>();
    auto* button = GameObject::Find("Go")->GetComponent<Button>();
    button->Click();
    EXPECT_EQ(target->presses, 1);
    // The count stays at 1 from here on, so each blocked click is checked against the one that
    // worked.
    button->interactable = false;
    button->Click();
    EXPECT_EQ(target->presses, 1);
    button->interactable = true;
    GameObject::Find("Go")->SetActive(false);
    button->Click();
    EXPECT_EQ(target->presses, 1) << "a hidden button does nothing";
}

TEST_F(WidgetDataTest, UnresolvedBindingLogsOnceAndDoesNothing) {
    const char* cases[][2] = {
        {"Target.Nope", "offers no operation Nope"},
        {"Ghost.Press", "no component class Ghost"},
        {"NoDot", "Class.Operation"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k[0]);
        // Every case reuses the same object names and expects exactly one log line, so objects and
        // lines from the previous case must go first.
        World::Default().Clear();
        Debug::Clear();
        std::string json =
            std::string(R"([{"name": "GameManager", "components": [{"type": "Target"}]},
            {"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "GameManager",
             "method": ")") +
            k[0] + R"("}]}]}])";
        ASSERT_TRUE(Build(json)) << "the scene still loads";
        // Counted before any click: the problem is reported while the scene is built, not when the
        // button is used.
        EXPECT_EQ(Debug::Lines().size(), 1u);
        EXPECT_TRUE(Debug::Contains(k[1]));
        EXPECT_TRUE(Debug::Contains("test-scene"));
        EXPECT_TRUE(Debug::Contains("Go"));
        GameObject::Find("Go")->GetComponent<Button>()->Click();
        EXPECT_EQ(GameObject::Find("GameManager")->GetComponent<Target>()->presses, 0);
    }
}

TEST_F(WidgetDataTest, AMissingSpriteIsOneLineAndTheSceneStillLoads) {
    ASSERT_TRUE(Build(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Gauge", "components": [{"type": "RectTransform"},
          {"type": "Image", "sprite": "Sprits/GameUI/NoSuchSprite"}]},
        {"name": "Panel", "components": [{"type": "RectTransform"},
          {"type": "Image", "sprite": "Sprits/GameUI/Panel"}]}]}])"));
    // Two images are built but one line is expected, so the sprite that loads must log nothing.
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_TRUE(Debug::Contains("Sprits/GameUI/NoSuchSprite"));
    EXPECT_TRUE(Debug::Contains("test-scene"));
    EXPECT_TRUE(Debug::Contains("Gauge"));
    EXPECT_EQ(GameObject::Find("Gauge")->GetComponent<Image>()->sprite, nullptr);
    EXPECT_NE(GameObject::Find("Panel")->GetComponent<Image>()->sprite, nullptr)
        << "a sprite that exists loads as before";
}

TEST_F(WidgetDataTest, DropdownFiresOnChangeAndFillAmountClamps) {
    auto* d = GameObject::Create("d")->AddComponent<Dropdown>();
    d->options = {"Forward", "Deferred", "Legacy"};
    std::vector<int> seen;
    d->AddListener([&](int v) { seen.push_back(v); });
    d->SetValue(2);
    // Setting the current value again is no change, so the listener stays quiet.
    d->SetValue(2);
    // Index 7 is beyond the three options and must not notify either. The test doesn't tell
    // clamping to 2 from ignoring the call, as both leave the value at 2.
    d->SetValue(7);
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(d->value(), 0);
    auto* img = GameObject::Create("i")->AddComponent<Image>();
    img->SetFillAmount(1.5f);
    // Exact comparison works because clamping returns the bound itself.
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(WidgetDataTest, DropdownBindingsGetTheChosenOptionsValue) {
    ASSERT_TRUE(Build(R"([{"name": "Menu", "components": [{"type": "Target"}]},
        {"name": "Scenes", "components": [{"type": "Dropdown", "options": ["A", "B", "C"],
          "optionValues": [5, 9], "onValueChanged": [{"target": "Menu", "method": "Target.Choose"}]}]}])"));
    auto* target = GameObject::Find("Menu")->GetComponent<Target>();
    auto* d = GameObject::Find("Scenes")->GetComponent<Dropdown>();
    d->SetValue(1);
    d->SetValue(2);  // no value listed: its index
    // Index 0 comes last so that it is a real change, from 2, and fires.
    d->SetValue(0);
    // Listeners bound by name get the option's value, not its index: 1 gives 9, 2 has no entry and
    // gives 2, 0 gives 5.
    EXPECT_EQ(target->chosen, (std::vector<int>{9, 2, 5}));
    // The reverse lookup turns a value into its index, with -1 when no option has it.
    EXPECT_EQ(d->FindOptionValue(9), 1);
    EXPECT_EQ(d->FindOptionValue(7), -1);

    // Operations of the wrong kind: a line each, and nothing bound.
    Debug::Clear();
    // The first scene is still in the World, so this one uses new names to keep Find from
    // returning the earlier objects.
    ASSERT_TRUE(Build(R"([{"name": "M2", "components": [{"type": "Target"}]},
        {"name": "D2", "components": [{"type": "Dropdown", "options": ["A", "B"],
          "onValueChanged": [{"target": "M2", "method": "Target.Press"}]}]},
        {"name": "B2", "components": [{"type": "Button",
          "onClick": [{"target": "M2", "method": "Target.Choose"}]}]}])"));
    EXPECT_TRUE(Debug::Contains("Target.Press takes no integer"));
    EXPECT_TRUE(Debug::Contains("Target.Choose needs an integer argument"));
    // Moving to index 1 and clicking would trigger the bindings had they been attached, so the
    // untouched Target shows that they were dropped.
    GameObject::Find("D2")->GetComponent<Dropdown>()->SetValue(1);
    GameObject::Find("B2")->GetComponent<Button>()->Click();
    EXPECT_EQ(GameObject::Find("M2")->GetComponent<Target>()->presses, 0);
    EXPECT_TRUE(GameObject::Find("M2")->GetComponent<Target>()->chosen.empty());
}

}  // namespace
}  // namespace wb
