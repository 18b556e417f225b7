// Widgets that take input: a button that fires on press-and-release over it, and a
// drop-down with options and a value.
//
// A button's operations come from code (AddListener) or from the data file, bound by name:
//   {"type": "Button", "onClick": [{"target": "GameManager", "method": "UIManager.Color1"}]}
// The target object must carry a component registered as "UIManager" with an operation
// "Color1" (ComponentTypeBuilder::Method). A binding that cannot be resolved logs one line
// with the file, the object and the name when the file is read, and does nothing.
// A drop-down's "onValueChanged" bindings name operations that take one integer; they get
// the chosen option's entry of "optionValues" (its index when the list has no such entry):
//   {"type": "Dropdown", "options": ["Cube", "Pie"], "optionValues": [5, 6],
//    "onValueChanged": [{"target": "SceneSwitch", "method": "SceneSwitch.SwitchScene"}]}
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace wb {

struct MethodInfo;

struct ButtonBinding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    std::string name;  // "Class.Method", for messages
    bool Valid() const { return target && method; }
};
bool ReadValue(const Value& v, ButtonBinding& out, FieldContext& ctx, std::string& err);
void RemapValue(ButtonBinding& b, const RemapTable& table);

// A binding to an operation that takes an integer (a drop-down's value).
struct ValueBinding : ButtonBinding {};
bool ReadValue(const Value& v, ValueBinding& out, FieldContext& ctx, std::string& err);
void RemapValue(ValueBinding& b, const RemapTable& table);

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the bound operations, then the listeners (what a completed press does).
    void Click();
    int clickCount() const { return clicks_; }

    static void Reflect(ComponentTypeBuilder<Button>& type);

private:
    std::vector<std::function<void()>> listeners_;
    int clicks_ = 0;
};

// The open list shows one item per option, each as large as the drop-down itself, stacked
// below it (above it when the screen has no room below but has room above). The caption
// text, when set, shows the label of the current option after every frame's LateUpdate.
class Dropdown : public Component {
public:
    std::vector<std::string> options;
    // What the bindings get for each option (missing entries: the option's index).
    std::vector<int> optionValues;
    std::vector<ValueBinding> onValueChanged;
    bool interactable = true;
    bool isOpen = false;  // the list of options is shown
    Ref<Text> captionText;

    int value() const { return value_; }
    // Changes the value (clamped to the options) and, if it changed, fires the listeners
    // with the value, then the bindings with the option's entry of optionValues.
    void SetValue(int v);
    // The entry of optionValues for option `i` (`i` itself without one).
    int OptionValue(int i) const;
    // The option whose optionValues entry is `v`, or -1.
    int FindOptionValue(int v) const;
    // Changes the value without firing.
    void SetValueWithoutNotify(int v);
    void AddListener(std::function<void(int)> fn) { listeners_.push_back(std::move(fn)); }
    // The label of the current option ("" without options).
    std::string CurrentLabel() const;

    // Item `i` of the open list in screen pixels.
    Rect ItemRect(int i) const;
    // The item of the open list under `pixel`, or -1.
    int ItemAt(const Vector2& pixel) const;
    // The active drop-down whose list is open (the last one found), or nullptr.
    static Dropdown* FindOpen();

    void LateUpdate() override;
    static void Reflect(ComponentTypeBuilder<Dropdown>& type);

private:
    int Clamp(int v) const;
    int value_ = 0;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace wb
