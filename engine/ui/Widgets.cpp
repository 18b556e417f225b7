/*
 * Computes where widgets lie on the screen and in which order they draw, runs buttons and
 * drop-downs, and describes the components to the registry. Layout works in canvas units from the
 * canvas down through nested rectangles, and is multiplied by the canvas scale only at the end.
 * Clicks and value changes reach two kinds of receiver: bindings read from data files and
 * listeners added in code. Bindings that cannot be resolved are logged at load time and stay
 * empty, which the Valid() checks later skip.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace wb {

// ---- layout -----------------------------------------------------------------------------

Rect RectTransform::RectIn(const Rect& parent) const {
    // The anchors span a box in the parent, and sizeDelta is added to that span. In a parent 800
    // wide, anchors 0 and 1 with sizeDelta.x -20 give w = 780; with pivot 0.5 and no offset px =
    // 400, so the left edge is 400 - 390 = 10. With both anchors at 0.5 the span is zero and
    // sizeDelta is the whole size.
    float x0 = parent.x + parent.width * anchorMin.x, x1 = parent.x + parent.width * anchorMax.x;
    float y0 = parent.y + parent.height * anchorMin.y, y1 = parent.y + parent.height * anchorMax.y;
    float w = (x1 - x0) + sizeDelta.x, h = (y1 - y0) + sizeDelta.y;
    // The pivot sits at the anchors' reference point (blended by the pivot) plus the offset.
    float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
    float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Rect RectTransform::ScreenRect() const {
    // Canvas-unit rect through the chain of RectTransforms down from the canvas.
    std::vector<const RectTransform*> chain;
    Canvas* c = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        GameObject* o = t->gameObject();
        // The canvas object's own RectTransform is left out, because the canvas rectangle comes
        // from the screen size and not from anchors.
        if (auto* rt = o->GetComponent<RectTransform>(); rt && !o->GetComponent<Canvas>())
            chain.push_back(rt);
        // Stops at the nearest canvas, so a nested canvas starts a fresh layout. Without one, c
        // ends as null and the result is a zero rect.
        if ((c = o->GetComponent<Canvas>())) break;
    }
    if (!c) return {};
    Rect r = c->rect();
    // The chain was gathered from the object upwards, but each rectangle needs its parent's first,
    // hence the reverse walk.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        r = (*it)->RectIn(r);
    float s = c->scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool RectTransform::ContainsScreenPoint(const Vector2& pixel) const {
    return ScreenRect().Contains(pixel);
}

Vector2 RectTransform::ScreenPosition() const {
    Rect r = ScreenRect();
    return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

void RectTransform::SetScreenPosition(const Vector2& pixel) {
    Canvas* c = canvas();
    // A canvas object's rectangle ignores its anchoredPosition, so moving it would have no effect.
    if (!c || c->gameObject() == gameObject()) return;
    // The distance is in pixels while the offset is in canvas units: at scale 2, moving 30 pixels
    // adds 15.
    anchoredPosition += (pixel - ScreenPosition()) / c->scaleFactor();
}

float Canvas::scaleFactor() const {
    if (auto* s = gameObject()->GetComponent<CanvasScaler>()) return s->CurrentScaleFactor();
    return 1;
}

// The screen measured in canvas units: 1920 pixels at scale 2 make a canvas 960 wide. Multiplying
// by the scale in ScreenRect gives the pixels back.
Rect Canvas::rect() const {
    float s = scaleFactor();
    return {0, 0, Screen::width() / s, Screen::height() / s};
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    World::Default().ForEachActive<Canvas>([&](Canvas& canvas) { out.push_back(&canvas); });
    // A stable sort keeps canvases of equal sortingOrder in the order the world visited them, so
    // their overlap does not depend on the sort.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        // An inactive object hides its whole subtree, whereas a disabled graphic below drops only
        // itself and its children are still walked.
        if (!o->activeSelf()) return;
        for (Graphic* g : o->GetComponents<Graphic>())
            if (g->enabled()) out.push_back(g);
        // Children come after their parent and so draw over it. A child with its own Canvas is
        // skipped here, because ActiveCanvases lists it separately with its own sorting order;
        // walking it would list its graphics twice.
        for (Transform* c : o->transform().children())
            if (!c->gameObject()->GetComponent<Canvas>()) walk(c->gameObject());
    };
    walk(gameObject());
    return out;
}

float CanvasScaler::ComputeScaleFactor(float w, float h, float dpi) const {
    switch (uiScaleMode) {
        case ScaleWithScreenSize: {
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
            // Blending the logarithms makes doubling and halving cancel out. With width at twice
            // the reference and height at half, lw = 1 and lh = -1, so a match of 0.5 gives 2^0 =
            // 1, where averaging the plain ratios would give 1.25.
            float lw = std::log2(w / referenceResolution.x);
            float lh = std::log2(h / referenceResolution.y);
            return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
        }
        case ConstantPhysicalSize: {
            // A screen that reports no usable density falls back to the configured one. At 192
            // dots and 96 units per inch the factor is 2.
            float d = dpi > 0 ? dpi : fallbackScreenDPI;
            return unitsPerInch > 0 ? d / unitsPerInch : 1;
        }
        default:
            return scaleFactor > 0 ? scaleFactor : 1;
    }
}

float CanvasScaler::CurrentScaleFactor() const {
    return ComputeScaleFactor(float(Screen::width()), float(Screen::height()), Screen::dpi());
}

// ---- buttons ----------------------------------------------------------------------------

namespace {

// Resolves {"target": path, "method": "Class.Operation"}; an operation of the wrong kind
// (with or without an integer) or anything missing logs one line and leaves the binding
// empty, so the file still loads.
bool ReadBinding(const Value& v, ButtonBinding& out, FieldContext& ctx, std::string& err,
                 bool takesInt) {
    // Only a malformed value returns false with `err` set. Later failures go through `fail`, which
    // returns true so that loading continues.
    if (!v.IsObject() || !v["target"].IsString() || !v["method"].IsString()) {
        err = "a binding is {\"target\": object path, \"method\": \"Class.Operation\"}";
        return false;
    }
    out = ButtonBinding{};
    out.name = v["method"].AsString();
    auto fail = [&](const std::string& why) {
        Debug::LogError(ctx.file + ": " + ctx.where + ": " + (takesInt ? "drop-down" : "button") +
                        " bound to \"" + out.name + "\" on \"" + v["target"].AsString() +
                        "\": " + why + "; the binding does nothing");
        return true;
    };
    // The first dot splits the name: "Door.Open" gives class "Door" and operation "Open".
    size_t dot = out.name.find('.');
    if (dot == std::string::npos) return fail("the name must be Class.Operation");
    GameObject* target = ctx.findObject ? ctx.findObject(v["target"].AsString()) : nullptr;
    if (!target) return fail("no such object");
    std::string typeName = out.name.substr(0, dot), method = out.name.substr(dot + 1);
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) return fail("no component class " + typeName);
    const MethodInfo* m = type->FindMethod(method);
    if (!m) return fail(typeName + " offers no operation " + method);
    // `call` and `callInt` are separate entries, so the kind is checked here, before Click or
    // SetValue calls through one of them.
    if (takesInt ? !m->callInt : !m->call)
        return fail(typeName + "." + method +
                    (takesInt ? " takes no integer" : " needs an integer argument"));
    // The class name must match exactly; if the object has several components of that class, the
    // last one is bound.
    for (const auto& c : target->components())
        if (c->TypeName() == typeName) out.target = c.get();
    if (!out.target) return fail("the object has no " + typeName);
    out.method = m;
    return true;
}

}  // namespace

bool ReadValue(const Value& v, ButtonBinding& out, FieldContext& ctx, std::string& err) {
    return ReadBinding(v, out, ctx, err, false);
}

bool ReadValue(const Value& v, ValueBinding& out, FieldContext& ctx, std::string& err) {
    return ReadBinding(v, out, ctx, err, true);
}

// Only the target belongs to a particular object; the method comes from the component type and
// stays valid for a remapped target.
void RemapValue(ValueBinding& b, const RemapTable& table) {
    RemapValue(b.target, table);
}

void RemapValue(ButtonBinding& b, const RemapTable& table) {
    RemapValue(b.target, table);
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Counts accepted clicks, even when nothing is bound.
    ++clicks_;
    auto bindings = onClick;  // a handler may change the bindings
    for (auto& b : bindings)
        if (b.Valid()) b.method->call(*b.target.Get());
    // Copied after the bindings have run, so a listener they add is already called for this click.
    auto listeners = listeners_;
    for (auto& fn : listeners)
        fn();
}

// The empty case is separate because std::clamp requires its lower bound not to exceed its upper.
// With three options, 7 becomes 2 and -1 becomes 0.
int Dropdown::Clamp(int v) const {
    return options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
}

// Notifies only on a real change, judged after clamping: with three options and 2 selected, asking
// for 9 does nothing. The new value is stored first, so handlers that read the drop-down see it.
// Listeners receive the option's index, bindings its OptionValue.
void Dropdown::SetValue(int v) {
    int c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    auto listeners = listeners_;  // a handler may change them
    for (auto& fn : listeners)
        fn(value_);
    auto bindings = onValueChanged;
    for (auto& b : bindings)
        if (b.Valid()) b.method->callInt(*b.target.Get(), OptionValue(c));
}

// Options without an entry in optionValues stand for their own index: with values {10, 20}, index
// 1 gives 20 and index 2 gives 2.
int Dropdown::OptionValue(int i) const {
    return i >= 0 && i < static_cast<int>(optionValues.size()) ? optionValues[i] : i;
}

// The reverse of OptionValue; when options share a value the first is returned, and -1 means no
// match.
int Dropdown::FindOptionValue(int v) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (OptionValue(i) == v) return i;
    return -1;
}

std::string Dropdown::CurrentLabel() const {
    // Clamped again because `options` is open to change after value_ was stored.
    return options.empty() ? std::string() : options[Clamp(value_)];
}

// Each item is as large as the drop-down itself. The list hangs below, unless it would cross the
// screen's bottom and fits entirely above. With y = 50, height 30, three options and a 600 pixel
// screen, 50 - 90 is negative and 80 + 90 fits, so it opens upwards: item 0 at y = 140, item 2 at
// 80. Item 0 is at the top either way.
Rect Dropdown::ItemRect(int i) const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Rect r = rt ? rt->ScreenRect() : Rect{};
    float listHeight = r.height * float(options.size());
    bool above = r.y - listHeight < 0 && r.yMax() + listHeight <= float(Screen::height());
    float y = above ? r.yMax() + r.height * float(int(options.size()) - 1 - i)
                    : r.y - r.height * float(i + 1);
    return {r.x, y, r.width, r.height};
}

// Rect::Contains includes its edges, so a point on the line between two items goes to the lower
// index.
int Dropdown::ItemAt(const Vector2& pixel) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (ItemRect(i).Contains(pixel)) return i;
    return -1;
}

// If several are open, the last one visited is returned.
Dropdown* Dropdown::FindOpen() {
    Dropdown* open = nullptr;
    World::Default().ForEachActive<Dropdown>([&](Dropdown& d) {
        if (d.isOpen) open = &d;
    });
    return open;
}

void Dropdown::LateUpdate() {
    // The caption follows the selection here, so text written to it elsewhere is overwritten.
    if (captionText) captionText->text = CurrentLabel();
}

// ---- registration -----------------------------------------------------------------------

void RectTransform::Reflect(ComponentTypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void Canvas::Reflect(ComponentTypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

void CanvasScaler::Reflect(ComponentTypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("unitsPerInch", &CanvasScaler::unitsPerInch)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI);
}

namespace {
// Shared by the concrete widgets, since Graphic itself is not registered. A new subclass has to
// call this too for its tint and raycastTarget to be listed.
template <class G>
void GraphicFields(ComponentTypeBuilder<G>& t) {
    t.Field("color", &G::color).Field("raycastTarget", &G::raycastTarget);
}
}  // namespace

void Image::Reflect(ComponentTypeBuilder<Image>& t) {
    GraphicFields(t);
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Text::Reflect(ComponentTypeBuilder<Text>& t) {
    GraphicFields(t);
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

void Button::Reflect(ComponentTypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

void Dropdown::Reflect(ComponentTypeBuilder<Dropdown>& t) {
    t.Field("options", &Dropdown::options)
        .Field("optionValues", &Dropdown::optionValues)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("interactable", &Dropdown::interactable)
        .Field("value", &Dropdown::value_)
        .Field("captionText", &Dropdown::captionText);
}

namespace {

// Looks for files only, without loading, so a missing sprite can be told apart from an unreadable
// one.
bool SpriteExists(const std::string& path) {
    for (const char* ending : {".sprite.json", ".png", ".texture.json"})
        if (Resources::Exists(path + ending)) return true;
    return false;
}

// An image's sprite path: a missing sprite is one log line, and the scene still loads (the
// image draws its colour). A sprite file that exists but cannot be read is reported by
// Resources.
bool ReadImageSprite(Component& c, const Value& v, FieldContext& ctx, std::string& err) {
    auto& sprite = static_cast<Image&>(c).sprite;
    // Cleared first, so null, a wrong type or a missing file leaves no sprite from before.
    sprite = nullptr;
    if (v.IsNull()) return true;
    if (!v.IsString()) return err = "expected a sprite path", false;
    if (!SpriteExists(v.AsString())) {
        Debug::LogError(ctx.file + ": " + ctx.where + ": no sprite \"" + v.AsString() +
                        "\" under " + Resources::Root() + "; the image draws its colour");
        return true;
    }
    sprite = Resources::Load<Sprite>(v.AsString());
    return true;
}

void UseImageSpriteReader() {
    ComponentType& type = ComponentRegistry::Add("Image", typeid(Image));
    // Finds the field by the name given in Image::Reflect; if that name changes, nothing matches
    // here and the special reader is silently not installed.
    for (FieldInfo& f : type.fields)
        if (f.name == "sprite") f.read = ReadImageSprite;
}

}  // namespace

void RegisterUiComponents() {
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<CanvasScaler>("CanvasScaler");
    RegisterComponent<Image>("Image");
    // Must follow Image's registration, which supplies the field whose reader is replaced.
    UseImageSpriteReader();
    RegisterComponent<Text>("Text");
    RegisterComponent<Button>("Button");
    RegisterComponent<Dropdown>("Dropdown");
}

}  // namespace wb
